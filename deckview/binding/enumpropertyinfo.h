#pragma once

#include "setuppropertyinfo.h"

#include <QList>
#include <QString>

// A setting whose value is the index of one choice in a fixed list. The
// operator steps through the choices or picks one; other screens may limit
// the choices (a highest index, indexes to skip). Each change is written to
// the setting and sent at once.
class EnumPropertyInfo : public SetupPropertyInfo
{
    Q_OBJECT
public:
    EnumPropertyInfo(const QString& definition, SerializableClass* source);

    QString text() const override;

    int getCurrentIndex() const { return m_current_index; }
    QString getCurrentEnumInDefaultUnit() const;
    QString getCurrentEnumInCurrentUnit() const;
    // Resets an index outside the list to 0 first.
    QString getCurrentEnumInCurrentUnitToDisplay() const;
    QString getCurrentEnumInDefaultUnitToDisplay() const;
    QString getEnumInDefaultUnit(int index) const;
    QString getEnumInCurrentUnit(int index) const;
    QString getEnumInDefaultUnitToDisplay(int index) const;
    QString getEnumInCurrentUnitToDisplay(int index) const;
    int indexOfEnumInDefaultUnit(const QString& text) const;
    int indexOfEnumInCurrentUnit(const QString& text) const;
    QList<QString> getEnumListInDefaultUnit() const;
    QList<QString> getEnumListInCurrentUnit() const;
    QList<QString> getEnumListInCurrentUnitToDisplay() const;
    QList<QString> getEnumListInDefaultUnitToDisplay() const;
    bool supportsBidirectionalChange() const { return m_bidirectional_change; }
    bool usesOnlyLongPress() const { return m_only_long_press; }
    QPushButton* getReverseButton() const { return m_reverse_button; }
    int getMaximumIndex() const { return m_maximum_index; }
    QList<int> getListOfInvalidIndexes() const { return m_invalid_indexes; }

    // The flag set skips the inversion of the buttons' directions.
    void goToNextEnum(bool ignoreInversion);
    void goToPreviousEnum(bool ignoreInversion);
    void setCurrentIndex(int index);
    void setCurrentEnumInDefaultUnit(const QString& text);
    void setCurrentEnumInCurrentUnit(const QString& text);
    void setCurrentEnumInDefaultUnitFromDisplay(QString text);
    void setCurrentEnumInCurrentUnitFromDisplay(QString text);

    // The flag asks to move off a current index that is no longer allowed.
    void setMaximumIndex(int index, bool update);
    void setListOfInvalidIndexes(const QList<int>& indexes, bool update);
    void addInvalidIndex(int index, bool update);
    void addListOfInvalidIndexes(const QList<int>& indexes, bool update);
    void removeInvalidIndex(int index);
    void removeListOfInvalidIndexes(const QList<int>& indexes);
    void setFixedIndex(int index);
    void updateInvalidIndexes();

    void setReverseButton(QPushButton* button);
    void addAlternativeReverseButton(QPushButton* button);
    void removeAlternativeReverseButton(QPushButton* button);

    void constructEnumList(QString choices, QString displayTexts);
    // Writes the current index into the setting without sending it.
    void updateLocalProperty();
    virtual void convertEnumList();

    // "Alr_and_Man" shows as "Alr and Man"; "__" stands for one "_".
    static QString displayForm(const QString& choice);
    static QString storedForm(const QString& shown);

public slots:
    void readValueFromSourceProperty(QVariant value) override;
    void updateGUI() override;
    void buttonPressed() override;
    void buttonReleased() override;
    void reverseButtonPressed();
    void reverseButtonReleased();

protected:
    // The definition's "enumList=" value.
    QString choiceText() const { return m_choice_text; }
    int choiceCount() const { return m_default_unit_list.size(); }
    // Reads the index from the source property (0 outside the list) and makes
    // every choice selectable.
    void startAtSourceIndex();
    void setCurrentUnitList(const QList<QString>& list) { m_current_unit_list = list; }
    QList<QString> currentUnitList() const { return m_current_unit_list; }
    // The default-unit choices as the current-unit choices converted back,
    // as far as the current-unit list reaches.
    void adaptDefaultEnumList();

private:
    // The highest index a step may reach, never beyond the list.
    int lastSelectableIndex() const;
    bool isSelectable(int index) const;
    // Makes the index current, writes and sends it; nothing without login.
    void selectIndex(int index);
    QList<QString> shortened(const QList<QString>& list) const;
    QString displayEntry(const QList<QString>& list, int index) const;

    QList<QString> m_default_unit_list;
    QList<QString> m_display_list;
    QList<QString> m_current_unit_list;
    mutable int m_current_index = 0;
    int m_maximum_index = -1;
    QList<int> m_invalid_indexes;
    bool m_bidirectional_change = true;
    bool m_inverted_next_and_previous = false;
    QPushButton* m_reverse_button = nullptr;
    QList<QPushButton*> m_alternative_reverse_buttons;
    bool m_only_long_press = false;
    QString m_choice_text;
};
