#pragma once

#include "settings/setupserializableclass.h"
#include "settings/settingsfield.h"

// Recording and logging settings and the new-file counters per channel
// ("HistorySetup").
class ESHistorySetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, Mode,
             "type=enum name=Mode enumList=Loop;Stop")
    ES_FIELD(int, LogToDevice,
             "type=enum name=LogToDevice nameToDisplay=Log_To_Device enumList=Internal;USB;SD")
    ES_FIELD(int, LongTermLogging,
             "type=enum name=LongTermLogging nameToDisplay=Long_Term_Logging enumList=None;Channel_1;Channel_2;Both_Ch defaultValue=3")
    ES_FIELD(int, EchogramPdfLogging,
             "type=enum name=EchogramPdfLogging nameToDisplay=Echogram_PDF_Logging enumList=None;Channel_1;Channel_2;Both_Ch defaultValue=3")
    ES_FIELD(int, MarksPdfLogging,
             "type=enum name=MarksPdfLogging nameToDisplay=Marks_PDF_Logging enumList=None;Channel_1;Channel_2;Both_Ch defaultValue=3")
    ES_FIELD(int, RawDataLogging,
             "type=enum name=RawDataLogging nameToDisplay=Raw_Data_Logging enumList=Loop;Stop")
    ES_FIELD(int, Recording,
             "type=enum name=Recording nameToDisplay=Recording enumList=ON;off defaultValue=1")
    ES_FIELD(int, NewFileReadyCounterCh1,
             "type=value name=NewFileReadyCounterCh1 nameToDisplay=NewFileReadyCounterCh1 defaultValue=0 validator=int;0;2147483647")
    ES_FIELD(int, NewFileReadyCounterCh2,
             "type=value name=NewFileReadyCounterCh2 nameToDisplay=NewFileReadyCounterCh2 defaultValue=0 validator=int;0;2147483647")
public:
    ESHistorySetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yield an object:
    // the reserved name makes the base refuse.
    ESHistorySetup();
    ESHistorySetup(const ESHistorySetup& other);

    // The junction box's factory value of Recording is 0 (ON), the display's 1.
    void setDifferentDefaultValues() override;
};
