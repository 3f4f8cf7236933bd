#pragma once

#include "abstractdatainfoclass.h"

// The echo sounder's data-info root, built once over the settings root on
// first use (the settings root must be complete by then) and kept for the
// life of the program.
class ESDataInfoClass : public AbstractDataInfoClass
{
    Q_OBJECT
public:
    static ESDataInfoClass* instance();

    void initializeMembers() override;

private:
    explicit ESDataInfoClass(QObject* parent);
};
