#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class SerializableClass;
class Validator;

// The display side of one property of one settings object: built from the
// property's definition text, it keeps the value as display text, knows the
// validator, display name and unit, follows every change of the source
// property and writes the operator's changes back through the settings
// object. Screens work only with these infos, never with settings objects.
class PropertyInfo : public QObject
{
    Q_OBJECT
public:
    // The definition without its "type=" item. Errors in the definition are
    // programming errors and raise SettingsError with the reason.
    PropertyInfo(const QString& definition, SerializableClass* source);
    ~PropertyInfo() override;

    virtual QString text() const = 0;
    // Sends one value of the property to the peer program; the text sent.
    virtual QString serializeProperty(const QVariant& value) const;
    virtual QString getLongPressOptions() const { return m_long_press_options; }
    virtual SerializableClass* getSourceClass() const { return m_source; }
    virtual void setSourceClass(SerializableClass* source) { m_source = source; }

    QString getName() const { return m_name; }
    // Display name, a blank, the name addition and, while the automatic
    // functions are on for a property with automatic mode, a blank and "(A)".
    QString getNameToDisplay() const;
    QString getNameToDisplay_withoutAutoFunc() const;
    QString getNameAddition() const { return m_name_addition; }
    QString getAlternativeText() const { return m_alternative_text; }
    bool isUsingAlternativeText() const { return m_use_alternative_text; }
    bool hasAutoMode() const { return m_auto_mode; }
    QString getDefaultUnit() const { return m_default_unit; }
    QString getCurrentUnit() const { return m_current_unit; }
    // None when the definition names no validator.
    Validator* getValidator() const { return m_validator.get(); }
    bool isValueOk() const { return m_value_ok; }
    bool getValidityFromSourceProperty() const;
    bool getIntegrityFromSourceProperty() const;
    int getNumberOfDecimals(const double& value) const;

    void setNameAddition(const QString& addition);
    void setAlternativeText(const QString& text);
    void setUseAlternativeText(bool use);
    void setCurrentUnit(QString unit) { m_current_unit = unit; }
    void setIntegrityOk(bool ok);
    void setIsValueOk(bool ok);
    void setNumberOfDecimals(int decimals) { m_number_of_decimals = decimals; }
    void setRoundTo3digits(const bool& round) { m_round_to_3_digits = round; }

    static void setSystemNumberOfDecimals(int decimals);
    static int getSystemNumberOfDecimals() { return system_number_of_decimals; }
    static void setSystemRoundTo3digits(const bool& round) { system_round_to_3_digits = round; }

    // Depth and speed values of a property whose unit follows the operator's
    // choice are converted; anything else comes back unchanged.
    QString convertValue(const QString& value, const QString& from, const QString& to) const;
    QString convertValueToCurrentUnit(const QString& value) const;
    QString convertValueToDefaultUnit(const QString& value) const;

public slots:
    virtual void readValueFromSourceProperty(QVariant value) = 0;
    virtual void updateGUI() = 0;
    void readFromProperty(int value);
    void readFromProperty(uint value);
    void readFromProperty(QString value);
    void readFromProperty(double value);
    void changeSpeedUnit(int index);
    void changeDepthUnit(int index);
    void changeDistanceUnit(int index);
    void autoModeChanged(int index);

signals:
    void valueChanged(QString value);
    void textChanged(QString text);
    void displayedNameChanged(QString name);
    void integrityChanged(bool ok);
    void valueOkChanged(bool ok);

protected:
    // Writes a value into the source property, converted to its type; false
    // when the property refused it (the property then holds its old value).
    bool writeSourceProperty(const QVariant& value) const;
    bool isSignalConnectedTo(void (PropertyInfo::*signal)(QString)) const;
    bool isValueOkSignalConnected() const;
    // Emits textChanged(text()) when something listens.
    void emitTextIfConnected();
    QString measurement() const { return m_measurement; }
    // True when the unit follows the operator's choice ("changeable=true").
    bool unitFollowsChoice() const { return m_changeable == QLatin1String("true"); }
    bool lastValidity() const { return m_last_validity; }
    void setLastValidity(bool valid) { m_last_validity = valid; }
    void storeValueOk(bool ok) { m_value_ok = ok; }
    void storeIntegrityOk(bool ok) { m_integrity_ok = ok; }
    // The "validator=" value of the definition, empty when there is none.
    QString validatorText() const { return m_validator_text; }
    // A validator from a "validator=" value; an SFI validator sees the live
    // list of the network's SFIs.
    static std::unique_ptr<Validator> createValidator(const QString& value);
    // "true" or "false" anywhere in a flag's value, in any letter case;
    // anything else raises SettingsError with the error text.
    static bool readFlag(const QString& value, const char* error);

private:
    void readDefinition(const QString& definition);
    void readItem(const QString& item);
    void constructValidator(const QString& value);
    void connectUnitScale();
    void connectAutoFunctions();
    void connectToSourceProperty();
    // Makes the unit the current one and refreshes, unless it already is.
    void followUnit(const QString& unit);

    QString m_name;
    QString m_name_to_display;
    QString m_name_addition;
    QString m_long_press_options;
    QString m_default_unit;
    QString m_current_unit;
    QString m_measurement = QStringLiteral("other");
    QString m_changeable = QStringLiteral("false");
    SerializableClass* m_source;
    bool m_last_validity = false;
    QString m_alternative_text;
    bool m_use_alternative_text = false;
    bool m_auto_mode = false;
    bool m_auto_functions_on = false;
    QString m_auto_mark = QStringLiteral("(A)");
    std::unique_ptr<Validator> m_validator;
    QString m_validator_text;
    bool m_integrity_ok = true;
    bool m_value_ok = true;
    int m_number_of_decimals = -1;
    bool m_round_to_3_digits = false;

    static bool system_round_to_3_digits;
    static int system_number_of_decimals;
};
