/*
 * Builds a touch field for the runtime screen. It is either one large button or an up and a down
 * half with tinted arrows, with a name label at the top and a value label at the bottom laid over
 * all of them. The labels and arrows pass touches through, so presses reach the buttons, which
 * report buttonPressed with the part pressed and then buttonReleased. Known unit and label words
 * are wrapped in italic tags before display, and the arrows are recoloured from the theme. An
 * integrityOk property switches the button and labels to orange through their style sheets.
 */
#include "runtimescreenbutton.h"

#include "widgetresources.h"
#include "widgets/themecolorsingleton.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace {
const char* const kIntegrityOrange = "[integrityOk=false]{\ncolor:rgb(255, 158, 0);\n}";

// A word list and the same words in italics, built once.
struct ItalicWords
{
    // The two lists stay index-aligned: italics[i] is words[i] wrapped in "<i>" and "</i>".
    explicit ItalicWords(const QStringList& words)
        : non_italics(words)
    {
        for (const QString& word : words)
            italics.append(QStringLiteral("<i>") + word + QStringLiteral("</i>"));
    }
    QStringList non_italics;
    QStringList italics;
};

const ItalicWords& valueWords()
{
    // A function-local static is built only on first use, once per program.
    static const ItalicWords words({"min", "ft", "fm", "m", "hr", "kHz", QStringLiteral("\u00B0"), "ON", "off"});
    return words;
}

const ItalicWords& labelWords()
{
    static const ItalicWords words({"DPTH", "Fwd", "Aft", "Strb", "Port", "Alarm", "Auto", "Frequency", "Gain",
                                    "Power", "GPS", "Heading", "Range", "ROT", "Speed", "SOG", "STW",
                                    QStringLiteral("\u00B0/min")});
    return words;
}

// The icon's shape filled with the colour, keeping the icon's transparency:
// each pixel takes the colour with the grey value of the icon's alpha.
QPixmap tinted(const QString& resource, const QColor& color)
{
    QImage image = QImage(resource).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Only the icon's alpha is used; its own colours are dropped.
            const int grey = qAlpha(line[x]);
            QColor shade = color;
            // The weights sum to 32, so the result equals grey: alpha 128 gives (1408 + 2048 +
            // 640) / 32 = 128. The colour's own alpha is replaced.
            shade.setAlpha((11 * grey + 16 * grey + 5 * grey) / 32);
            line[x] = shade.rgba();
        }
    }
    return QPixmap::fromImage(image);
}
} // namespace

RuntimeScreenButton::RuntimeScreenButton(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    setIntegrityOk(true);
    // Palette value 0 colours the arrows until the theme's colorChanged signal supplies the
    // current colour.
    reloadUpAndDownArrowIcons(static_cast<enum_ColorPalette>(0));
    // The name label lies over the parts too (see raiseTexts), so it lets touches through as well.
    for (QWidget* overlay : {static_cast<QWidget*>(m_arrow_down), static_cast<QWidget*>(m_arrow_up),
                             static_cast<QWidget*>(m_value_label), static_cast<QWidget*>(m_text_label)})
        overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            qOverload<enum_ColorPalette>(&RuntimeScreenButton::reloadUpAndDownArrowIcons));
    connect(m_up_btn, &QPushButton::pressed, this, [this] { emit buttonPressed(UpButton); });
    connect(m_down_btn, &QPushButton::pressed, this, [this] { emit buttonPressed(DownButton); });
    connect(m_single_btn, &QPushButton::pressed, this, [this] { emit buttonPressed(SingleButton); });
    // All three parts share one released signal, so the receiver learns which part was used only
    // from buttonPressed.
    for (QPushButton* part : {m_up_btn, m_down_btn, m_single_btn})
        connect(part, &QPushButton::released, this, &RuntimeScreenButton::buttonReleased);
}

// Built bottom to top: the halves and arrows under the single part, the texts above all.
void RuntimeScreenButton::buildForm()
{
    WidgetResources::load();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RuntimeScreenButton"));
    resize(170, 63);
    setWindowTitle(QStringLiteral("Form"));
    const QString transparentArrow = QStringLiteral("background-color: transparent;\nborder-color: transparent;");
    // The arrows are made first, so they start under the buttons until changeShownButtons raises
    // them.
    m_arrow_up = addLabel("arrow_up", QRect(0, 0, 20, 30), 0, QString(), transparentArrow);
    m_arrow_down = addLabel("arrow_down", QRect(150, 0, 20, 30), 0, QString(), transparentArrow);
    m_arrow_up->setScaledContents(true);
    m_arrow_down->setScaledContents(true);
    m_down_btn = addButton("down_btn", QRect(85, 0, 85, 63), 14);
    m_up_btn = addButton("up_btn", QRect(0, 0, 85, 63), 14);
    // The single part is the last button made and covers both halves, so it is on top by default.
    m_single_btn = addButton("single_btn", QRect(0, 0, 170, 63), 30);
    m_single_btn->setStyleSheet(QStringLiteral("QPushButton") + QLatin1String(kIntegrityOrange));
    // This button uses a fixed US English locale, whatever the system locale is.
    m_single_btn->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_text_label = addLabel("text_label", QRect(0, 0, 170, 63), 12, QStringLiteral("TEXT"),
                            QStringLiteral("QLabel{\nborder:transparent;\n}\n\nQLabel")
                                + QLatin1String(kIntegrityOrange));
    m_text_label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_value_label = addLabel("value_label", QRect(0, 0, 170, 63), 30, QStringLiteral("VALUE"),
                             QStringLiteral("QLabel{\nborder:transparent;\nbackground-color:transparent;\n}\n\nQLabel")
                                 + QLatin1String(kIntegrityOrange));
    m_value_label->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
}

QPushButton* RuntimeScreenButton::addButton(const char* name, const QRect& geometry, int pointSize)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    QFont font = button->font();
    font.setPointSize(pointSize);
    button->setFont(font);
    button->setAutoRepeat(false);
    // Auto-repeat is off, so the delay and interval only matter if a caller turns it on.
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(20);
    return button;
}

QLabel* RuntimeScreenButton::addLabel(const char* name, const QRect& geometry, int pointSize, const QString& text,
                                      const QString& styleSheet)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    // A point size of 0 keeps the label's inherited font, as the arrow labels do.
    if (pointSize > 0) {
        QFont font = label->font();
        font.setPointSize(pointSize);
        label->setFont(font);
    }
    label->setStyleSheet(styleSheet);
    return label;
}

void RuntimeScreenButton::changeShownButtons(bool single)
{
    if (single) {
        // In single mode the halves and arrows are hidden and the single part is raised over them
        // before the texts.
        for (QWidget* part : {static_cast<QWidget*>(m_arrow_down), static_cast<QWidget*>(m_arrow_up),
                              static_cast<QWidget*>(m_up_btn), static_cast<QWidget*>(m_down_btn)})
            part->hide();
        m_single_btn->show();
        m_single_btn->raise();
        m_value_label->show();
        raiseTexts();
        return;
    }
    for (QWidget* part : {static_cast<QWidget*>(m_up_btn), static_cast<QWidget*>(m_down_btn),
                          static_cast<QWidget*>(m_arrow_down), static_cast<QWidget*>(m_arrow_up)}) {
        part->show();
        part->raise();
    }
    raiseTexts();
    // Over the bottom bars' dark band, which covers the whole field.
    m_arrow_down->raise();
    m_arrow_up->raise();
}

// The parts are painted opaque, so the name and the value go on top of them;
// under the parts a field showed neither what it is nor its value.
void RuntimeScreenButton::raiseTexts()
{
    m_text_label->raise();
    m_value_label->raise();
}

void RuntimeScreenButton::setButtonDefault(bool isDefault)
{
    for (QPushButton* part : {m_single_btn, m_down_btn, m_up_btn})
        part->setDefault(isDefault);
}

void RuntimeScreenButton::setIntegrityOk(bool ok)
{
    for (QWidget* part : {static_cast<QWidget*>(m_single_btn), static_cast<QWidget*>(m_value_label),
                          static_cast<QWidget*>(m_text_label)}) {
        part->setProperty("integrityOk", ok);
        // Style sheets do not re-evaluate property selectors by themselves; unpolish and polish
        // reapply "[integrityOk=false]" so the orange turns on or off.
        part->style()->unpolish(part);
        part->style()->polish(part);
    }
}

void RuntimeScreenButton::addHtmlMarkupToText(QString& text, const QStringList& words,
                                              const QStringList& markups) const
{
    for (int i = 0; i < words.size(); ++i) {
        // Only whole words between single spaces match: "12.5 m" becomes "12.5 <i>m</i>", while
        // "12.5m" is left alone.
        QStringList parts = text.split(QLatin1Char(' '));
        for (QString& part : parts) {
            // markups.at(i) expects markups to be at least as long as words, as the ItalicWords
            // lists are.
            if (part == words.at(i))
                part = markups.at(i);
        }
        text = parts.join(QLatin1Char(' '));
    }
}

void RuntimeScreenButton::setButtonText(QString text)
{
    addHtmlMarkupToText(text, valueWords().non_italics, valueWords().italics);
    m_value_label->setText(text);
}

void RuntimeScreenButton::setLabelText(QString text)
{
    addHtmlMarkupToText(text, labelWords().non_italics, labelWords().italics);
    m_text_label->setText(text);
}

void RuntimeScreenButton::setBottomBarStyleSheet()
{
    // Replaces the name label's whole style sheet with a dark, mostly opaque band.
    m_text_label->setStyleSheet(QStringLiteral("border:transparent; background-color: rgba(90, 90, 90, 220);"));
}

void RuntimeScreenButton::reloadUpAndDownArrowIcons(enum_ColorPalette color)
{
    // The palette enum is turned into a colour, and the QColor overload then redraws both arrows.
    reloadUpAndDownArrowIcons(CustomColorDefinitions::getCustomColorFromEnum(color));
}

void RuntimeScreenButton::reloadUpAndDownArrowIcons(QColor color)
{
    // Each reload re-reads and re-tints the resource images, so a theme change needs no cached
    // pixmaps.
    m_arrow_down->setPixmap(tinted(QStringLiteral(":/Resources/arrow_down.png"), color));
    m_arrow_up->setPixmap(tinted(QStringLiteral(":/Resources/arrow_up.png"), color));
}
