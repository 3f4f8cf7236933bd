/*
 * Declares thirteen EsParameterSet children through ES_CHILD, one per range. The ranges are 10,
 * 20, 50, 100, 200, 400 and 500, then 1000 to 6000 in steps of 1000. The constructor creates them
 * in this same order.
 */
#pragma once

#include "esparameterset.h"
#include "settingsfield.h"
#include "setupserializableclass.h"

// Parameter sets per display range. Reserved: no part of the system creates it.
class EsPredefinedParameterSets : public SetupSerializableClass
{
    Q_OBJECT
    ES_CHILD(EsParameterSet, ParametersForRange10)
    ES_CHILD(EsParameterSet, ParametersForRange20)
    ES_CHILD(EsParameterSet, ParametersForRange50)
    ES_CHILD(EsParameterSet, ParametersForRange100)
    ES_CHILD(EsParameterSet, ParametersForRange200)
    ES_CHILD(EsParameterSet, ParametersForRange400)
    ES_CHILD(EsParameterSet, ParametersForRange500)
    ES_CHILD(EsParameterSet, ParametersForRange1000)
    ES_CHILD(EsParameterSet, ParametersForRange2000)
    ES_CHILD(EsParameterSet, ParametersForRange3000)
    ES_CHILD(EsParameterSet, ParametersForRange4000)
    ES_CHILD(EsParameterSet, ParametersForRange5000)
    ES_CHILD(EsParameterSet, ParametersForRange6000)
public:
    // Builds all thirteen children and gives each one the name of its ES_CHILD entry.
    EsPredefinedParameterSets(QObject* parent, const QString& name);
};
