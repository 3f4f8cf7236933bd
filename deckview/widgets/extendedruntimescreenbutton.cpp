/*
 * Scales a RuntimeScreenButton's parts from the 170 x 63 design size and binds them to one setup
 * property info. Binding registers the parts with the info as alternative buttons, the two halves
 * for an enumeration stepped both ways and the single part otherwise. It can also keep the labels
 * on the info's name and text. Rebinding first undoes all of this for the previous info.
 */
#include "extendedruntimescreenbutton.h"

#include "binding/enumpropertyinfo.h"
#include "binding/setuppropertyinfo.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
const QSize kDesignSize(170, 63);
}

ExtendedRuntimeScreenButton::ExtendedRuntimeScreenButton(const QSize& size, QWidget* parent)
    : RuntimeScreenButton(parent)
{
    setBaseSize(kDesignSize);
    customResize(size);
}

void ExtendedRuntimeScreenButton::customResize(const QSize& size)
{
    // Only an exact 0 x 0 is skipped; 340 x 126 gives factors 2 and 2.
    if (size.width() == 0 && size.height() == 0)
        return;
    customResize(float(size.width()) / float(baseSize().width()), float(size.height()) / float(baseSize().height()));
}

// The parts only; the owner sizes the button itself.
void ExtendedRuntimeScreenButton::customResize(float fx, float fy)
{
    // Fonts follow the smaller factor, so fx 2 and fy 1.5 turn a 10 pt font into 15 pt. Fonts set
    // in pixels report a point size of -1 and keep their size.
    const float fontFactor = std::min(fx, fy);
    for (QWidget* part : findChildren<QWidget*>()) {
        QFont font = part->font();
        if (font.pointSize() > 0) {
            font.setPointSize(std::max(1, int(fontFactor * font.pointSize())));
            part->setFont(font);
        }
        const QRect old = part->geometry();
        // Positions are relative to the parent, so a nested part found by the recursive
        // findChildren scales correctly inside its already scaled parent.
        part->setGeometry(int(old.x() * fx), int(old.y() * fy), int(old.width() * fx), int(old.height() * fy));
        part->setBaseSize(part->size());
    }
}

bool ExtendedRuntimeScreenButton::usesHalves() const
{
    auto* choices = qobject_cast<EnumPropertyInfo*>(m_info);
    return choices && choices->supportsBidirectionalChange();
}

void ExtendedRuntimeScreenButton::detachFromPropertyInfo()
{
    // Undoes exactly what connectToPropertyInfo did; the halves-or-single choice is read from
    // m_info, so this must run while m_info is still the old info.
    disconnect(m_info, &PropertyInfo::displayedNameChanged, textLabel(), &QLabel::setText);
    disconnect(m_info, &PropertyInfo::textChanged, valueLabel(), &QLabel::setText);
    if (usesHalves()) {
        auto* choices = static_cast<EnumPropertyInfo*>(m_info);
        choices->removeAlternativeButton(upButton());
        choices->removeAlternativeReverseButton(downButton());
    } else {
        m_info->removeAlternativeButton(singleButton());
    }
}

void ExtendedRuntimeScreenButton::connectToPropertyInfo(SetupPropertyInfo* info, bool showName, bool showValue)
{
    if (m_info)
        detachFromPropertyInfo();
    m_info = info;
    // A null info leaves the button unbound once the old info is detached.
    if (!m_info)
        return;
    if (usesHalves()) {
        auto* choices = static_cast<EnumPropertyInfo*>(m_info);
        choices->addAlternativeButton(upButton(), false);
        choices->addAlternativeReverseButton(downButton());
    } else {
        m_info->addAlternativeButton(singleButton(), false);
    }
    if (showName) {
        textLabel()->setText(m_info->getNameToDisplay());
        // UniqueConnection keeps a second bind to the same info from adding a duplicate
        // connection.
        connect(m_info, &PropertyInfo::displayedNameChanged, textLabel(), &QLabel::setText, Qt::UniqueConnection);
    }
    if (showValue)
        followValueText();
}

void ExtendedRuntimeScreenButton::followValueText()
{
    // The text is set at once so the label shows the current value before the next change;
    // setOverrideValueText(false) may call this repeatedly.
    valueLabel()->setText(m_info->text());
    connect(m_info, &PropertyInfo::textChanged, valueLabel(), &QLabel::setText, Qt::UniqueConnection);
}

void ExtendedRuntimeScreenButton::setOverrideValueText(bool override)
{
    if (!m_info)
        return;
    // Override only disconnects and leaves the label's last text; turning it off reconnects even
    // if the value was not shown at binding.
    if (override)
        disconnect(m_info, &PropertyInfo::textChanged, valueLabel(), &QLabel::setText);
    else
        followValueText();
}

QFont ExtendedRuntimeScreenButton::getTextFont() const
{
    return textLabel()->font();
}

void ExtendedRuntimeScreenButton::setTextFont(const QFont& font)
{
    textLabel()->setFont(font);
}

QFont ExtendedRuntimeScreenButton::getValueFont() const
{
    return valueLabel()->font();
}

void ExtendedRuntimeScreenButton::setValueFont(const QFont& font)
{
    valueLabel()->setFont(font);
}
