#pragma once

#include <QHash>
#include <QString>

class NmeaMessage;

// Creates sentence objects by talker and type. Every sentence class registers
// its creator from a static initialiser of its own source file, in one of two
// tables: proprietary sentences (talker "PZRW") and standard ones, so that a
// proprietary identifier may equal a standard type (DPT, DAT).
class NmeaBaseFactory
{
public:
    using Creator = NmeaMessage* (*)(const QString& id);
    using CreatorHash = QHash<QString, Creator>;

    enum Table { Standard, Proprietary };

    // The tables, created empty on first use so that the registering
    // initialisers may run in any order; never deleted.
    static CreatorHash* getHashStandard();
    static CreatorHash* getHashProprietary();

    // A new sentence owned by the caller, or null for an unknown type. The
    // proprietary table is used only for the proprietary talker exactly.
    static NmeaMessage* createInstance(const QString& id, const QString& type);

    // Inserts (or replaces) one creator; used by the sentence classes.
    struct Registration
    {
        Registration(Table table, const char* key, Creator creator);
    };
};

// The creator of a sentence class: a new object built with the caller's talker.
template <class T>
NmeaMessage* createT(const QString& id)
{
    return new T(id);
}
