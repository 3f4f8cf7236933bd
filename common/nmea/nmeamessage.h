#pragma once

#include "nmea/nmeaerrortype.h"
#include "nmea/nmeafield.h"

#include <QObject>
#include <QString>
#include <QStringView>

#include <vector>

class QValidator;

// Builds one field object per property of object (after objectName) from the
// property's definition text. A definition that does not parse is a
// programming error and raises SettingsError. The texts of a class are read
// once (FieldDefinitionTable); later objects of the class reuse them.
void initializePropertiesOfObject(QObject* object);

// A new validator of a field definition, or null for an empty validator text.
// Raises SettingsError for bounds that are no numbers or an unknown type.
QValidator* createValidator(const QString& type, const QString& validatorText);

// Base of every NMEA 0183 sentence, standard or proprietary. A sentence class
// declares its fields with NMEA_FIELD in field order and calls
// initializePropertiesOfObject(this) at the end of its constructor.
class NmeaMessage : public QObject
{
    Q_OBJECT
public:
    // The talker of every proprietary sentence: "P" and the maker code.
    static constexpr const char* ProprietaryTalker = "PZRW";

    NmeaMessage(const QString& id, const QString& type, QObject* parent = nullptr);
    ~NmeaMessage() override;

    // Fills the fields from a received body; returns an NmeaErrorType number.
    // Fields before a failing one keep their new values, later ones are untouched.
    virtual int deserializeParameters(const QString& body);
    // The kept body when there is one, else the fields joined by ",".
    virtual QString serializeParameters() const;

    QString getId() const { return m_id; }
    QString getType() const { return m_type; }
    QString getMessageBody() const;
    // "$" + id + type + "," + body + "*" + checksum + CR LF.
    QString getCompleteMessage() const;

    QString source_channel() const { return m_source_channel; }
    void setSource_channel(const QString& channel) { m_source_channel = channel; }
    QString getSource_sfi() const { return m_source_sfi; }
    void setSource_sfi(const QString& sfi) { m_source_sfi = sfi; }
    QString getDestinationCluster() const { return m_destination_cluster; }
    void setDestinationCluster(const QString& cluster) { m_destination_cluster = cluster; }
    QString getSourceCluster() const { return m_source_cluster; }
    void setSourceCluster(const QString& cluster) { m_source_cluster = cluster; }

    // Checks a raw received sentence; returns an NmeaErrorType number.
    static int validateMessage(QString sentence);

    // Field i (0-based, in field order) or by property name; null if absent.
    int fieldCount() const;
    ValidatedProperty* field(int index) const;
    ValidatedProperty* field(const char* name) const;

    // Copies value and validity of every field of other (same class).
    void cloneProperties(NmeaMessage* other);
    void setIntegrityOkForAllProperties(bool ok);

protected:
    // Sets field index from its received text: an NmeaErrorType number.
    int receiveField(int index, const QString& text);

    QString m_id;
    QString m_type;
    // The handler base sends a kept body by writing it here.
    QString m_body;
    friend class NmeaHandler;
    friend class NmeaMultiSentenceHandler;

private:
    friend void initializePropertiesOfObject(QObject* object);

    // The checks after the framing: checksum and address field of the text
    // between the start character and the line end.
    static int checkCoveredText(QStringView text);

    void deleteFields();

    // The field objects in field order, so that parsing and building need
    // no meta-object look-up; filled by initializePropertiesOfObject(). They
    // are the sentence's QObject children.
    std::vector<ValidatedProperty*> m_fields;
    QString m_source_channel;
    QString m_source_sfi;
    QString m_destination_cluster;
    QString m_source_cluster;
};
