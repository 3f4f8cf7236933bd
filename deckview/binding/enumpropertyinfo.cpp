/*
 * Keeps an enumerated setting as an index into its choice lists. The constructor parses the
 * definition's items into flags and a default-unit choice list, copies it as the current-unit list
 * and starts at the index stored in the source property. Readers map the index to stored or
 * display text, with the maximum index and the invalid indexes hiding choices from the lists.
 * Stepping and setting end in selectIndex, which writes the source property, serializes, updates
 * the main button and emits valueChanged; changes coming from the source arrive through
 * readValueFromSourceProperty.
 */
#include "enumpropertyinfo.h"

#include "settings/propertydefinition.h"
#include "settings/serializableclass.h"
#include "settings/settingserror.h"

#include <QPushButton>
#include <QRegularExpression>

namespace {
bool namesSelectorList(const QString& choices)
{
    // A plain substring test, so any choice text containing either name counts.
    return choices.contains(QLatin1String("RuntimeInformation"))
           || choices.contains(QLatin1String("BottomBarsInformation"));
}
} // namespace

EnumPropertyInfo::EnumPropertyInfo(const QString& definition, SerializableClass* source)
    : SetupPropertyInfo(definition, source)
{
    QString displayTexts;
    // Items are matched by substring in this order: the two list keys ignore case, the flags must
    // match their text exactly, and any other item is skipped. The flags can only be moved away
    // from their defaults.
    for (const QString& item : PropertyDefinition::items(definition)) {
        const QString value = PropertyDefinition::itemValue(item);
        if (item.contains(QLatin1String("enumList="), Qt::CaseInsensitive))
            m_choice_text = value;
        else if (item.contains(QLatin1String("enumListToDisplay="), Qt::CaseInsensitive))
            displayTexts = value;
        else if (item.contains(QLatin1String("bidirectionalChange=false")))
            m_bidirectional_change = false;
        else if (item.contains(QLatin1String("invertedNextAndPrevious=true")))
            m_inverted_next_and_previous = true;
        else if (item.contains(QLatin1String("onlyLongPress=true")))
            m_only_long_press = true;
    }
    // The runtime selectors build their lists themselves.
    if (m_choice_text.contains(QRegularExpression(QStringLiteral("(RuntimeInformation)|(BottomBarsInformation)"))))
        return;
    // Reached only for ordinary lists; a selector returns above with empty lists, no start index
    // read and m_maximum_index still -1.
    constructEnumList(m_choice_text, displayTexts);
    // A definition whose enumList yields no choices is refused.
    if (m_default_unit_list.isEmpty())
        throw SettingsError(QStringLiteral("wrong enum property info parameters"));
    startAtSourceIndex();
}

void EnumPropertyInfo::startAtSourceIndex()
{
    // Without a source class the index is 0; a stored index outside the list, such as 7 with five
    // choices, also falls back to 0.
    const int index = getSourceClass() ? getSourceClass()->property(getName().toLatin1().constData()).toInt() : 0;
    m_current_index = (index >= 0 && index < choiceCount()) ? index : 0;
    // The current-unit list starts as a copy of the default list; convertEnumList overrides may
    // replace it later.
    m_current_unit_list = m_default_unit_list;
    m_maximum_index = choiceCount() - 1;
}

void EnumPropertyInfo::constructEnumList(QString choices, QString displayTexts)
{
    // Calling this for a selector leaves the lists untouched.
    if (namesSelectorList(choices))
        return;
    // Only the display texts turn underscores into spaces; the choices keep their stored form.
    displayTexts.replace(QLatin1Char('_'), QLatin1Char(' '));
    m_default_unit_list = PropertyDefinition::listItems(choices);
    // Without display texts m_display_list stays as it was, and displayEntry then derives the text
    // from the choice.
    if (!displayTexts.isEmpty())
        m_display_list = PropertyDefinition::listItems(displayTexts);
}

QString EnumPropertyInfo::displayForm(const QString& choice)
{
    // "A__B_C" becomes "A  B C" and then "A_B C"; storedForm turns it back into "A__B_C".
    return QString(choice).replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QStringLiteral("  "), QStringLiteral("_"));
}

QString EnumPropertyInfo::storedForm(const QString& shown)
{
    return QString(shown).replace(QLatin1Char('_'), QStringLiteral("__")).replace(QLatin1Char(' '), QLatin1Char('_'));
}

// ---- reading ---------------------------------------------------------------

QString EnumPropertyInfo::displayEntry(const QList<QString>& list, int index) const
{
    // A display list shorter than the choices falls back to the choice itself.
    if (!m_display_list.isEmpty() && index >= 0 && index < m_display_list.size())
        return m_display_list.at(index);
    // An index outside the choices gives an empty text.
    return displayForm(list.value(index));
}

QString EnumPropertyInfo::getCurrentEnumInDefaultUnit() const
{
    return m_default_unit_list.value(m_current_index);
}

QString EnumPropertyInfo::getCurrentEnumInCurrentUnit() const
{
    return m_current_unit_list.value(m_current_index);
}

QString EnumPropertyInfo::getCurrentEnumInCurrentUnitToDisplay() const
{
    // The reset writes the stored index, hence the mutable member; choiceCount counts default-unit
    // choices, so a shorter current-unit list still gives an empty text.
    if (m_current_index < 0 || m_current_index >= choiceCount())
        m_current_index = 0;
    return displayEntry(m_current_unit_list, m_current_index);
}

QString EnumPropertyInfo::getCurrentEnumInDefaultUnitToDisplay() const
{
    return displayEntry(m_default_unit_list, m_current_index);
}

QString EnumPropertyInfo::getEnumInDefaultUnit(int index) const
{
    return m_default_unit_list.value(index);
}

QString EnumPropertyInfo::getEnumInCurrentUnit(int index) const
{
    return m_current_unit_list.value(index);
}

QString EnumPropertyInfo::getEnumInDefaultUnitToDisplay(int index) const
{
    return displayEntry(m_default_unit_list, index);
}

QString EnumPropertyInfo::getEnumInCurrentUnitToDisplay(int index) const
{
    return displayEntry(m_current_unit_list, index);
}

int EnumPropertyInfo::indexOfEnumInDefaultUnit(const QString& text) const
{
    return m_default_unit_list.indexOf(text);
}

int EnumPropertyInfo::indexOfEnumInCurrentUnit(const QString& text) const
{
    return m_current_unit_list.indexOf(text);
}

QList<QString> EnumPropertyInfo::shortened(const QList<QString>& list) const
{
    QList<QString> result;
    // Entries past the maximum index are dropped and invalid ones skipped, so positions in the
    // result need not match indexes: five entries, maximum 3 and invalid {1} keep entries 0, 2 and
    // 3. A maximum of -1 gives an empty list.
    const int last = qMin(m_maximum_index, list.size() - 1);
    for (int i = 0; i <= last; ++i) {
        if (!m_invalid_indexes.contains(i))
            result.append(list.at(i));
    }
    return result;
}

QList<QString> EnumPropertyInfo::getEnumListInDefaultUnit() const
{
    return shortened(m_default_unit_list);
}

QList<QString> EnumPropertyInfo::getEnumListInCurrentUnit() const
{
    return shortened(m_current_unit_list);
}

QList<QString> EnumPropertyInfo::getEnumListInCurrentUnitToDisplay() const
{
    // Display texts are built for the whole list first, so displayEntry sees the real indexes, and
    // are shortened afterwards.
    QList<QString> shown;
    for (int i = 0; i < m_current_unit_list.size(); ++i)
        shown.append(displayEntry(m_current_unit_list, i));
    return shortened(shown);
}

QList<QString> EnumPropertyInfo::getEnumListInDefaultUnitToDisplay() const
{
    QList<QString> shown;
    for (int i = 0; i < m_default_unit_list.size(); ++i)
        shown.append(displayEntry(m_default_unit_list, i));
    return shortened(shown);
}

QString EnumPropertyInfo::text() const
{
    // An alternative text wins; then an invalid source shows "-/-"; otherwise the displayed choice
    // and the current unit are joined by a space.
    if (isUsingAlternativeText())
        return getAlternativeText();
    if (!getValidityFromSourceProperty())
        return QStringLiteral("-/-");
    return getCurrentEnumInCurrentUnitToDisplay() + QLatin1Char(' ') + getCurrentUnit();
}

// ---- changing --------------------------------------------------------------

int EnumPropertyInfo::lastSelectableIndex() const
{
    // A lowered maximum limits the steps; with no choices this is -1.
    return qMin(m_maximum_index, choiceCount() - 1);
}

bool EnumPropertyInfo::isSelectable(int index) const
{
    return index >= 0 && index <= lastSelectableIndex() && !m_invalid_indexes.contains(index);
}

void EnumPropertyInfo::goToNextEnum(bool ignoreInversion)
{
    // An inverted property swaps direction; the true flag stops the called method from swapping
    // back.
    if (m_inverted_next_and_previous && !ignoreInversion) {
        goToPreviousEnum(true);
        return;
    }
    // The search wraps within the allowed range: from index 2 with four choices and invalid {3},
    // index 3 is skipped and 0 is selected.
    const int count = lastSelectableIndex() + 1;
    if (count <= 0)
        return;
    int index = m_current_index;
    // One round at most: when every choice is skipped, the choice stays.
    for (int step = 0; step < count; ++step) {
        index = (index + 1) % count;
        if (isSelectable(index)) {
            selectIndex(index);
            return;
        }
    }
}

void EnumPropertyInfo::goToPreviousEnum(bool ignoreInversion)
{
    if (m_inverted_next_and_previous && !ignoreInversion) {
        goToNextEnum(true);
        return;
    }
    const int last = lastSelectableIndex();
    if (last < 0)
        return;
    int index = m_current_index;
    // Stepping below 0, or starting beyond a lowered maximum, wraps to the last allowed index:
    // from 0 with last 3 it goes to 3, and from 5 it also goes to 3.
    for (int step = 0; step <= last; ++step) {
        index = index - 1;
        if (index < 0 || index > last)
            index = last;
        if (isSelectable(index)) {
            selectIndex(index);
            return;
        }
    }
}

void EnumPropertyInfo::selectIndex(int index)
{
    if (!writeAllowed())
        return;
    const int previous = m_current_index;
    // Set first: the write makes the source report the index back at once.
    m_current_index = index;
    // A failed write restores the previous index, and nothing is serialized or emitted.
    if (!writeSourceProperty(index)) {
        m_current_index = previous;
        return;
    }
    serializeProperty(index);
    setMainButtonText();
    emit valueChanged(getCurrentEnumInCurrentUnitToDisplay());
    emitTextIfConnected();
}

void EnumPropertyInfo::setCurrentIndex(int index)
{
    // Too large an index is taken as 0, so 7 with five choices selects choice 0 unless it is
    // already current. Unlike stepping, the maximum and the invalid indexes are not checked here.
    if (index >= choiceCount())
        index = 0;
    // A choice that is not in the list names no index: nothing is written.
    if (index < 0 || index == m_current_index)
        return;
    selectIndex(index);
}

void EnumPropertyInfo::setCurrentEnumInDefaultUnit(const QString& text)
{
    setCurrentIndex(indexOfEnumInDefaultUnit(text));
}

void EnumPropertyInfo::setCurrentEnumInCurrentUnit(const QString& text)
{
    setCurrentIndex(indexOfEnumInCurrentUnit(text));
}

void EnumPropertyInfo::setCurrentEnumInDefaultUnitFromDisplay(QString text)
{
    // With display texts the shown text is looked up there and its position is the index;
    // otherwise it is turned back into its stored form ("Alr and Man" into "Alr_and_Man") and
    // searched among the choices.
    if (!m_display_list.isEmpty())
        setCurrentIndex(m_display_list.indexOf(text));
    else
        setCurrentEnumInDefaultUnit(storedForm(text));
}

void EnumPropertyInfo::setCurrentEnumInCurrentUnitFromDisplay(QString text)
{
    if (!m_display_list.isEmpty())
        setCurrentIndex(m_display_list.indexOf(text));
    else
        setCurrentEnumInCurrentUnit(storedForm(text));
}

// ---- restrictions ----------------------------------------------------------

void EnumPropertyInfo::setMaximumIndex(int index, bool update)
{
    // A negative index removes the limit, making the last choice the highest.
    m_maximum_index = index < 0 ? choiceCount() - 1 : index;
    if (update)
        updateInvalidIndexes();
}

void EnumPropertyInfo::setListOfInvalidIndexes(const QList<int>& indexes, bool update)
{
    m_invalid_indexes = indexes;
    if (update)
        updateInvalidIndexes();
}

void EnumPropertyInfo::addInvalidIndex(int index, bool update)
{
    // An index already listed is not added twice.
    if (!m_invalid_indexes.contains(index))
        m_invalid_indexes.append(index);
    if (update)
        updateInvalidIndexes();
}

void EnumPropertyInfo::addListOfInvalidIndexes(const QList<int>& indexes, bool update)
{
    // With update set, the check runs after each single addition.
    for (int index : indexes)
        addInvalidIndex(index, update);
}

void EnumPropertyInfo::removeInvalidIndex(int index)
{
    // Removing a restriction never moves the current index.
    m_invalid_indexes.removeAll(index);
}

void EnumPropertyInfo::removeListOfInvalidIndexes(const QList<int>& indexes)
{
    for (int index : indexes)
        removeInvalidIndex(index);
}

void EnumPropertyInfo::setFixedIndex(int index)
{
    // Every other choice becomes invalid, so index 2 of four invalidates 0, 1 and 3; the maximum
    // index is left as it was.
    m_invalid_indexes.clear();
    for (int i = 0; i < choiceCount(); ++i) {
        if (i != index)
            m_invalid_indexes.append(i);
    }
    setCurrentIndex(index);
}

void EnumPropertyInfo::updateInvalidIndexes()
{
    // Nothing happens while the current index is allowed and within the maximum.
    if (!m_invalid_indexes.contains(m_current_index) && m_current_index <= m_maximum_index)
        return;
    // Otherwise the lowest allowed index is selected; if there is none, the current index stays.
    for (int i = 0; i <= lastSelectableIndex(); ++i) {
        if (!m_invalid_indexes.contains(i)) {
            setCurrentIndex(i);
            return;
        }
    }
}

// ---- source, refresh, buttons ----------------------------------------------

void EnumPropertyInfo::readValueFromSourceProperty(QVariant value)
{
    // Index and validity are compared with the last known values, so an unchanged source emits
    // nothing.
    const int index = value.toInt();
    const bool valid = getValidityFromSourceProperty();
    if (index != m_current_index || valid != lastValidity()) {
        m_current_index = (index >= 0 && index < choiceCount()) ? index : 0;
        setMainButtonText();
        emit valueChanged(getCurrentEnumInCurrentUnitToDisplay());
        emitTextIfConnected();
    }
    // Validity is stored on every call, so the next call compares against it.
    setLastValidity(valid);
}

void EnumPropertyInfo::updateGUI()
{
    // The base convertEnumList does nothing; subclasses fill the current-unit list before the
    // display is refreshed.
    convertEnumList();
    emit valueChanged(getCurrentEnumInCurrentUnitToDisplay());
    emitTextIfConnected();
    setMainButtonText();
}

void EnumPropertyInfo::updateLocalProperty()
{
    if (writeAllowed())
        writeSourceProperty(m_current_index);
}

void EnumPropertyInfo::convertEnumList()
{
}

void EnumPropertyInfo::adaptDefaultEnumList()
{
    const QString measure = measurement();
    // Runs only for speed or depth whose unit follows the choice; any other measurement keeps its
    // default list.
    if (!unitFollowsChoice() || (measure != QLatin1String("speed") && measure != QLatin1String("depth")))
        return;
    // Each default entry becomes its current-unit entry converted to the default unit, up to the
    // length of the shorter list.
    const int count = qMin(m_default_unit_list.size(), m_current_unit_list.size());
    for (int i = 0; i < count; ++i)
        m_default_unit_list[i] = convertValueToDefaultUnit(m_current_unit_list.at(i));
}

void EnumPropertyInfo::buttonPressed()
{
    // Presses only raise signals on the shared emitter, tagged as main or reverse; acting on them
    // is left to the receivers.
    emit getSignalEmitter()->signalButtonOfEnumPropertyInfoPressed(this, EnumButtonMain);
}

void EnumPropertyInfo::buttonReleased()
{
    emit getSignalEmitter()->signalButtonOfEnumPropertyInfoReleased(this, EnumButtonMain);
}

void EnumPropertyInfo::reverseButtonPressed()
{
    emit getSignalEmitter()->signalButtonOfEnumPropertyInfoPressed(this, EnumButtonReverse);
}

void EnumPropertyInfo::reverseButtonReleased()
{
    emit getSignalEmitter()->signalButtonOfEnumPropertyInfoReleased(this, EnumButtonReverse);
}

void EnumPropertyInfo::setReverseButton(QPushButton* button)
{
    // The old button is disconnected first, so a replaced button no longer reaches these slots; a
    // null button only detaches.
    if (m_reverse_button) {
        disconnect(m_reverse_button, &QPushButton::pressed, this, &EnumPropertyInfo::reverseButtonPressed);
        disconnect(m_reverse_button, &QPushButton::released, this, &EnumPropertyInfo::reverseButtonReleased);
    }
    m_reverse_button = button;
    if (!m_reverse_button)
        return;
    connect(m_reverse_button, &QPushButton::pressed, this, &EnumPropertyInfo::reverseButtonPressed);
    connect(m_reverse_button, &QPushButton::released, this, &EnumPropertyInfo::reverseButtonReleased);
}

void EnumPropertyInfo::addAlternativeReverseButton(QPushButton* button)
{
    // Null and already added buttons are ignored, so each button is connected once.
    if (!button || m_alternative_reverse_buttons.contains(button))
        return;
    m_alternative_reverse_buttons.append(button);
    connect(button, &QPushButton::pressed, this, &EnumPropertyInfo::reverseButtonPressed);
    connect(button, &QPushButton::released, this, &EnumPropertyInfo::reverseButtonReleased);
}

void EnumPropertyInfo::removeAlternativeReverseButton(QPushButton* button)
{
    // A button that was never added is left alone.
    if (!m_alternative_reverse_buttons.removeOne(button))
        return;
    disconnect(button, &QPushButton::pressed, this, &EnumPropertyInfo::reverseButtonPressed);
    disconnect(button, &QPushButton::released, this, &EnumPropertyInfo::reverseButtonReleased);
}
