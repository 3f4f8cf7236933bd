#pragma once

#include <QObject>

// Declares one operator command: writing 1 (Execute) fires <Name>Command()
// and then <Name>Changed(1); the field is never stored, so it reads 0
// (Ignore) and every later 1 fires the command again.
#define ES_COMMAND_FIELD(Name, Definition)                                                   \
    Q_PROPERTY(int Name READ get##Name WRITE set##Name NOTIFY Name##Changed)                 \
    Q_CLASSINFO(#Name, Definition)                                                           \
public:                                                                                      \
    int get##Name() const { return m_##Name; }                                               \
    void set##Name(const int& value)                                                         \
    {                                                                                        \
        if (value == m_##Name)                                                               \
            return;                                                                          \
        if (value == 1)                                                                      \
            emit Name##Command();                                                            \
        emit Name##Changed(value);                                                           \
    }                                                                                        \
    Q_SIGNAL void Name##Command();                                                           \
    Q_SIGNAL void Name##Changed(int value);                                                  \
                                                                                             \
private:                                                                                     \
    int m_##Name = 0;
