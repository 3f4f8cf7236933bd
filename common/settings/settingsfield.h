#pragma once

#include <QObject>

// Declares one field of a settings record: the Qt property, its definition
// text (class information under the property's name, in the same position as
// the property), a getter, a write operation that stores and emits on every
// call, also for an unchanged value, and the change signal "<Name>Changed".
#define ES_FIELD(Type, Name, Definition)                                                     \
    Q_PROPERTY(Type Name READ get##Name WRITE set##Name NOTIFY Name##Changed)               \
    Q_CLASSINFO(#Name, Definition)                                                           \
public:                                                                                      \
    Type get##Name() const { return m_##Name; }                                              \
    void set##Name(const Type& value)                                                        \
    {                                                                                        \
        m_##Name = value;                                                                    \
        emit Name##Changed(value);                                                           \
    }                                                                                        \
    Q_SIGNAL void Name##Changed(Type value);                                                 \
                                                                                             \
private:                                                                                     \
    Type m_##Name{};

// The same, for a field whose owning class writes its own set<Name>() (a
// guarded or extended write operation); the class defines set<Name> itself.
#define ES_FIELD_OWN_SETTER(Type, Name, Definition)                                          \
    Q_PROPERTY(Type Name READ get##Name WRITE set##Name NOTIFY Name##Changed)               \
    Q_CLASSINFO(#Name, Definition)                                                           \
public:                                                                                      \
    Type get##Name() const { return m_##Name; }                                              \
    void set##Name(const Type& value);                                                       \
    Q_SIGNAL void Name##Changed(Type value);                                                 \
                                                                                             \
private:                                                                                     \
    Type m_##Name{};

// Declares a child record held by a record: a read-only pointer property
// without change signal. The owner creates the child in its constructor with
// itself as parent and the property name as object name.
#define ES_CHILD(Type, Name)                                                                 \
    Q_PROPERTY(Type* Name READ get##Name CONSTANT)                                           \
public:                                                                                      \
    Type* get##Name() const { return m_##Name; }                                             \
                                                                                             \
private:                                                                                     \
    Type* m_##Name = nullptr;
