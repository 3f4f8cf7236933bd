/*
 * Declares a history point whose fifteen values are MEMBER properties. Each has a Q_CLASSINFO
 * entry under the same name giving its type, unit, measurement kind, whether it is numeric and
 * whether it may be changed. Code that walks the meta-object can read and write the values by
 * property name and find each one's description under that name, while the getters serve direct
 * callers. The three depths are marked changeable and measured in metres; the diagnostic values
 * are marked not changeable.
 */
#pragma once

#include "logging/historyserializableclass.h"

// The measured and diagnostic values of one echogram column of one channel.
class GeneralHistoryDataPoint : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(double DepthBlwTransducer MEMBER m_DepthBlwTransducer)
    Q_CLASSINFO("DepthBlwTransducer", "type=value name=DepthBlwTransducer unit=m measurement=depth isNumeric=true changeable=true")
    Q_PROPERTY(double DepthBlwKeel MEMBER m_DepthBlwKeel)
    Q_CLASSINFO("DepthBlwKeel", "type=value name=DepthBlwKeel unit=m measurement=depth isNumeric=true changeable=true")
    Q_PROPERTY(double DepthBlwSurface MEMBER m_DepthBlwSurface)
    Q_CLASSINFO("DepthBlwSurface", "type=value name=DepthBlwSurface unit=m measurement=depth isNumeric=true changeable=true")
    Q_PROPERTY(int BufferRange MEMBER m_BufferRange)
    Q_CLASSINFO("BufferRange", "type=value name=BufferRange unit=m measurement=depth isNumeric=true changeable=true defaultValue=99999999")
    Q_PROPERTY(int CalculatedNoiseLevel MEMBER m_CalculatedNoiseLevel)
    Q_CLASSINFO("CalculatedNoiseLevel", "type=value name=CalculatedNoiseLevel unit=_ measurement=other isNumeric=true changeable=false")
    Q_PROPERTY(int TestNoiseLevel MEMBER m_TestNoiseLevel)
    Q_CLASSINFO("TestNoiseLevel", "type=value name=TestNoiseLevel unit=_ measurement=other isNumeric=true changeable=false")
    Q_PROPERTY(double BestSnr MEMBER m_BestSnr)
    Q_CLASSINFO("BestSnr", "type=value name=BestSnr unit=dB measurement=other isNumeric=true changeable=false")
    Q_PROPERTY(double BestRms MEMBER m_BestRms)
    Q_CLASSINFO("BestRms", "type=value name=BestRms unit=_ measurement=other isNumeric=true changeable=false")
    Q_PROPERTY(int BestIndex MEMBER m_BestIndex)
    Q_CLASSINFO("BestIndex", "type=value name=BestIndex unit=_ measurement=other isNumeric=true changeable=false")
    Q_PROPERTY(double SnrPowCorrection MEMBER m_SnrPowCorrection)
    Q_CLASSINFO("SnrPowCorrection", "type=value name=SnrPowCorrection unit=dB measurement=other isNumeric=true changeable=false")
    Q_PROPERTY(double MinSnr MEMBER m_MinSnr)
    Q_CLASSINFO("MinSnr", "type=value name=MinSnr unit=dB measurement=other isNumeric=true changeable=false")
    Q_PROPERTY(double NoiseRmsForSnr MEMBER m_NoiseRmsForSnr)
    Q_CLASSINFO("NoiseRmsForSnr", "type=value name=NoiseRmsForSnr unit=_ measurement=other isNumeric=true changeable=false")
    Q_PROPERTY(int CalculatedStartingIndex MEMBER m_CalculatedStartingIndex)
    Q_CLASSINFO("CalculatedStartingIndex", "type=value name=CalculatedStartingIndex unit=_ measurement=other isNumeric=true changeable=false")
    Q_PROPERTY(int BottomIndex MEMBER m_BottomIndex)
    Q_CLASSINFO("BottomIndex", "type=value name=BottomIndex unit=_ measurement=other isNumeric=true changeable=false")
    Q_PROPERTY(int BottomDetectionWindowWidth MEMBER m_BottomDetectionWindowWidth)
    Q_CLASSINFO("BottomDetectionWindowWidth", "type=value name=BottomDetectionWindowWidth unit=_ measurement=other isNumeric=true changeable=false")
public:
    // The constructor only sets up validity; every member starts at zero from its initialiser.
    explicit GeneralHistoryDataPoint(QObject* parent = nullptr);

    // No setters are declared. Values are written through the MEMBER properties, which the
    // meta-object makes writable.
    double getDepthBlwTransducer() const { return m_DepthBlwTransducer; }
    double getDepthBlwKeel() const { return m_DepthBlwKeel; }
    double getDepthBlwSurface() const { return m_DepthBlwSurface; }
    int getBufferRange() const { return m_BufferRange; }
    int getCalculatedNoiseLevel() const { return m_CalculatedNoiseLevel; }
    int getTestNoiseLevel() const { return m_TestNoiseLevel; }
    double getBestSnr() const { return m_BestSnr; }
    double getBestRms() const { return m_BestRms; }
    int getBestIndex() const { return m_BestIndex; }
    double getSnrPowCorrection() const { return m_SnrPowCorrection; }
    double getMinSnr() const { return m_MinSnr; }
    double getNoiseRmsForSnr() const { return m_NoiseRmsForSnr; }
    int getCalculatedStartingIndex() const { return m_CalculatedStartingIndex; }
    int getBottomIndex() const { return m_BottomIndex; }
    int getBottomDetectionWindowWidth() const { return m_BottomDetectionWindowWidth; }

private:
    double m_DepthBlwTransducer = 0;
    double m_DepthBlwKeel = 0;
    double m_DepthBlwSurface = 0;
    // Starts at 0. The defaultValue of 99999999 in its class info is only text in that description
    // and is not applied by this initialiser.
    int m_BufferRange = 0;
    int m_CalculatedNoiseLevel = 0;
    int m_TestNoiseLevel = 0;
    double m_BestSnr = 0;
    double m_BestRms = 0;
    int m_BestIndex = 0;
    double m_SnrPowCorrection = 0;
    double m_MinSnr = 0;
    double m_NoiseRmsForSnr = 0;
    int m_CalculatedStartingIndex = 0;
    int m_BottomIndex = 0;
    int m_BottomDetectionWindowWidth = 0;
};
