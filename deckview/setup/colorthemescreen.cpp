/*
 * Builds a theme colour picker: a framed list of five colour names with icons, plus Ok and Cancel
 * buttons, centred on an 800x480 widget. Both buttons only hide the screen. Each time the screen
 * is shown, the rows are resized by the layout's height scale and the list is shrunk to fit them.
 * The screen filters its own mouse presses and those on the frame. Presses on the frame are
 * swallowed, and presses beside it start a border flash driven by a single-shot timer and a
 * counter.
 */
#include "colorthemescreen.h"

#include "screens/customlayout.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// Unscaled row height in pixels; showEvent multiplies it by the height scale.
constexpr int ItemHeight = 55;

// The second rule applies the green border only while the frame's frameColored property is true.
const char* const kFrameStyle =
    "QFrame#color_theme_widget{\nbackground-color: rgba(40, 40, 40, 220);\nborder: 5px solid rgb(170, 170, 170);\n}\n"
    "QFrame#color_theme_widget[frameColored=\"true\"]{\nborder: 5px solid rgb(82, 255, 96);\n}\n"
    "QLabel{\ncolor: rgb(230, 230, 230);\nbackground-color: transparent;\n}\n"
    "QPushButton{\nbackground-color: rgb(195, 195, 195);\nborder: 2px solid rgb(140, 140, 140);\n"
    "border-radius: 7px;\n}";

} // namespace

static void loadSetupImages()
{
    Q_INIT_RESOURCE(setup);
}

ColorThemeScreen::ColorThemeScreen(QWidget* parent)
    : QWidget(parent)
{
    // The static local runs loadSetupImages once per process, however many screens are built, so
    // the icons are registered before setupUi loads them.
    static const bool loaded = (loadSetupImages(), true);
    Q_UNUSED(loaded);
    setupUi();
    // Takes the designed list height (293) as the maximum, which showEvent then scales.
    m_theme_list->setMaximumHeight(m_theme_list->height());
    hide();
    // Both filters feed eventFilter: this widget's filter sees presses beside the frame, and the
    // frame's filter sees presses on it.
    installEventFilter(this);
    m_frame->installEventFilter(this);
}

void ColorThemeScreen::setupUi()
{
    setObjectName(QStringLiteral("ColorThemeScreen"));
    resize(800, 480);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("color_theme_widget"));
    m_frame->setGeometry(225, 20, 350, 440);
    m_frame->setProperty("frameColored", false);
    m_frame->setStyleSheet(QLatin1String(kFrameStyle));

    auto* title = new QLabel(QStringLiteral("Select theme color:"), m_frame);
    title->setObjectName(QStringLiteral("title_label_2"));
    title->setGeometry(20, 15, 310, 40);
    // The title's font is copied once and reused with new point sizes for the list (24) and the
    // buttons (14).
    QFont font = title->font();
    font.setPointSize(16);
    title->setFont(font);

    m_theme_list = new QListWidget(m_frame);
    m_theme_list->setObjectName(QStringLiteral("theme_list"));
    m_theme_list->setGeometry(20, 60, 310, 293);
    m_theme_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    font.setPointSize(24);
    m_theme_list->setFont(font);
    m_theme_list->setAlternatingRowColors(true);
    m_theme_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_theme_list->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_theme_list->setStyleSheet(QStringLiteral("QListWidget{\ncolor: rgb(230, 230, 230);\n"
                                               "background-color: rgb(60, 60, 60);\n"
                                               "alternate-background-color: rgb(80, 80, 80);\n}"));
    const char* const names[] = {"Green", "Blue", "Yellow", "Red", "Magenta"};
    for (const char* name : names) {
        // For example, "Blue" gives the icon path ":/Resources/color_blue.png".
        const QString icon = QStringLiteral(":/Resources/color_") + QString::fromLatin1(name).toLower() + QStringLiteral(".png");
        m_theme_list->addItem(new QListWidgetItem(QIcon(icon), QLatin1String(name)));
    }

    auto* ok = new QPushButton(QStringLiteral("Ok"), m_frame);
    ok->setObjectName(QStringLiteral("ok_btn"));
    ok->setGeometry(20, 370, 145, 50);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), m_frame);
    cancel->setObjectName(QStringLiteral("cancel_btn_2"));
    cancel->setGeometry(185, 370, 145, 50);
    font.setPointSize(14);
    ok->setFont(font);
    cancel->setFont(font);
    // Links on_ok_btn_clicked and on_cancel_btn_2_clicked to the buttons by their object names, so
    // renaming ok_btn or cancel_btn_2 unlinks them.
    QMetaObject::connectSlotsByName(this);
}

void ColorThemeScreen::on_ok_btn_clicked()
{
    setEnabled(false);
    hide();
    setEnabled(true);
}

void ColorThemeScreen::on_cancel_btn_2_clicked()
{
    hide();
}

void ColorThemeScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const double s = CustomLayout::heightScale();
    const int n = m_theme_list->count();
    for (int row = 0; row < n; ++row) {
        QListWidgetItem* item = m_theme_list->item(row);
        // An item without a width of its own keeps the width it is drawn with:
        // a size hint needs both.
        const int width = item->sizeHint().width() >= 0 ? item->sizeHint().width()
                                                        : m_theme_list->visualItemRect(item).width();
        item->setSizeHint(QSize(width, int(ItemHeight * s)));
    }
    m_theme_list->setMaximumHeight(int(m_theme_list->maximumHeight() * s));
    // With five rows and a scale of 1: 55*5 = 275, plus 6, plus 2*6 = 12, gives 293, the designed
    // height. The result is then capped by the scaled maximum.
    const double wanted = int(ItemHeight * n * s) + 6 + 2 * (n + 1) * s;
    m_theme_list->resize(m_theme_list->width(), int(qMin(wanted, double(m_theme_list->maximumHeight()))));
}

bool ColorThemeScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // A press the frame ignores would pass up to the screen and start a flash; returning true
        // ends it here.
        if (watched == m_frame)
            return true;
        if (watched == this)
            flashFrame();
    }
    return QWidget::eventFilter(watched, event);
}

void ColorThemeScreen::flashFrame()
{
    // Each call toggles the border, and a call that turns it on counts one flash and reschedules
    // after 100 ms. Traced from rest: on (count 1), off, on (count 2). The fourth call finds count
    // 2, resets it, turns the border off and schedules nothing.
    if (m_flash_count >= 2) {
        m_flash_count = 0;
        setFrameColored(false);
        return;
    }
    if (m_frame->property("frameColored").toBool()) {
        setFrameColored(false);
    } else {
        ++m_flash_count;
        setFrameColored(true);
    }
    QTimer::singleShot(FlashIntervalMs, this, &ColorThemeScreen::flashFrame);
}

// The style sheet is set again so that the property selector is read anew.
void ColorThemeScreen::setFrameColored(bool colored)
{
    m_frame->setProperty("frameColored", colored);
    m_frame->setStyleSheet(m_frame->styleSheet());
}
