/*
 * Builds the results popup by hand: a styled panel holding two read-only table views, each fed by
 * its own model, plus a close button and a noise-type toggle. The SNR model is kept current
 * through queued connections to the calibration setup's saved-result signals and to both
 * transducers' position and frequency signals. Every update looks up the channel's frequency and
 * position texts in the setup info before it reaches the model. The noise model is handed the
 * self-test and transducer containers, and here it is only switched between internal and external
 * results. Settings objects are looked up through the ESDataClass singleton at each use rather
 * than cached.
 */
#include "testresultswidget.h"

#include "diagnostics/noisetestresultsmodel.h"
#include "diagnostics/snrcalibrationresultsmodel.h"

#include "binding/esdatainfoclass.h"
#include "binding/setupdatainfo.h"
#include "binding/setuppropertyinfo.h"
#include "settings/esdataclass.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/snrcalibrationsetup.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>

namespace {

// The button's own text doubles as the noise-type state, so on_noise_type_btn_clicked compares
// against these two strings and writes them back.
const char* const kExternal = "External";
const char* const kInternal = "Internal";

// Both lookups walk the singleton chain on every call and cache nothing, so they return whatever
// object the chain holds at that moment.
SnrCalibrationSetup* snrSetup()
{
    return ESDataClass::instance()->getESSetup()->getSnrCalibSetup();
}

ESTransducerSelectSetup* transducerSelect()
{
    return ESDataClass::instance()->getESSetup()->getSetupSetup()->getTransducerSelectSetup();
}

// Channel 1 selects the Ch1 values; every other channel number, not only 2, falls through to Ch2.
// For example, savedSnrResult(2, false) returns getCh2HighSavedRes().
QString savedSnrResult(int channel, bool low)
{
    SnrCalibrationSetup* setup = snrSetup();
    if (channel == 1)
        return low ? setup->getCh1LowSavedRes() : setup->getCh1HighSavedRes();
    return low ? setup->getCh2LowSavedRes() : setup->getCh2HighSavedRes();
}

// When the setup info has no entry for the property and object pair, the result is an empty
// QString, which the model receives like any other text.
QString propertyText(const QString& property, const QString& object)
{
    SetupPropertyInfo* info = ESDataInfoClass::instance()->getSetupInfo()->getSetupPropertyInfo(property, object);
    return info ? info->text() : QString();
}

// The #top_widget rule matches only the panel that setupUi creates under that object name, while
// the label and button rules reach every descendant of it.
const char* const kPanelStyle =
    "QWidget#top_widget{background-color:rgba(40, 40, 40, 240);border:5px solid rgb(170, 170, 170);}"
    "QLabel{color:rgb(82, 255, 96);background-color:transparent;}"
    "QPushButton{color:rgb(82, 255, 96);background-color:rgb(130, 130, 130);border:2px solid rgb(99, 99, 99);"
    "border-radius:6px;}"
    "QPushButton:pressed{background-color:rgb(95, 95, 95);border:1px solid rgb(82, 255, 96);}";

// To Qt the trailing selector and theme1 pairs are plain CSS comments. They take effect only if a
// theme pass such as BaseScreen::initializeStyleSheets rewrites this sheet into per-colour rules.
const char* const kTableStyle =
    "QTableView{background-color:black;gridline-color:grey;border:1px solid grey;color:rgb(82, 255, 96);}"
    "QHeaderView::section{background-color:rgb(149, 149, 149);color:black;}"
    "QTableCornerButton::section{background-color:rgb(149, 149, 149);}"
    "/*selector=QTableView=s*//*theme1:color*/\n/*selector=QTableView=s*//*theme1:gridline-color*/";

} // namespace

// Each model exists before its view's setModel call, and the header setup follows. The SNR view
// sizes columns to their contents, while the noise view spreads them evenly.
TestResultsWidget::TestResultsWidget(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    initSnrModel();
    m_snr_tableview->setModel(m_snr_model);
    initTableViewAppearance(m_snr_tableview, true);
    initNoiseModel();
    m_noise_tableview->setModel(m_noise_model);
    initTableViewAppearance(m_noise_tableview, false);
}

void TestResultsWidget::setupUi()
{
    setObjectName(QStringLiteral("test_result_widget"));
    resize(800, 448);
    m_top_widget = new QWidget(this);
    m_top_widget->setObjectName(QStringLiteral("top_widget"));
    // The panel sits at (20, 23) inside the 800x448 widget, which leaves a top and left margin for
    // the icon that overlaps its corner.
    m_top_widget->setGeometry(20, 23, 771, 421);
    // A plain QWidget paints no style-sheet background without WA_StyledBackground, so the panel's
    // fill and border depend on this attribute.
    m_top_widget->setAttribute(Qt::WA_StyledBackground, true);
    m_top_widget->setStyleSheet(QString::fromLatin1(kPanelStyle));

    // The add helpers parent their widgets to m_top_widget, so the panel has to be created before
    // them. The texts here are fixed strings, not read from any setting.
    addPanelLabel("noise_lbl", QRect(30, 10, 561, 31), QStringLiteral("Noise Test Status"));
    m_noise_tableview = addTableView("noise_tableview", QRect(30, 40, 561, 151));
    addPanelLabel("snr_lbl", QRect(30, 200, 561, 31), QStringLiteral("SNR Calibration Status"));
    m_snr_tableview = addTableView("snr_tableview", QRect(30, 230, 561, 151));
    addPanelLabel("noise_type_lbl", QRect(610, 60, 141, 31), QStringLiteral("Noise Type"));
    // The button starts on "External", and on_noise_type_btn_clicked reads this text to decide
    // which way to switch.
    m_noise_type_btn = addPanelButton("noise_type_btn", QRect(610, 90, 141, 51), QString::fromLatin1(kExternal));
    m_close_btn = addPanelButton("close_btn", QRect(620, 360, 141, 51), QStringLiteral("Close"));

    // The icon is parented to the widget itself, not the panel, so the panel's style sheet does
    // not reach it.
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon_label_3"));
    icon->setGeometry(0, 0, 51, 51);
    icon->setPixmap(QPixmap(QStringLiteral(":/Resources/information.png")));
    icon->setScaledContents(true);

    connect(m_close_btn, &QPushButton::clicked, this, &TestResultsWidget::on_close_btn_clicked);
    connect(m_noise_type_btn, &QPushButton::clicked, this, &TestResultsWidget::on_noise_type_btn_clicked);
}

QLabel* TestResultsWidget::addPanelLabel(const char* name, const QRect& geometry, const QString& text)
{
    auto* label = new QLabel(text, m_top_widget);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* TestResultsWidget::addPanelButton(const char* name, const QRect& geometry, const QString& text)
{
    auto* button = new QPushButton(text, m_top_widget);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

QTableView* TestResultsWidget::addTableView(const char* name, const QRect& geometry)
{
    auto* view = new QTableView(m_top_widget);
    view->setObjectName(QString::fromLatin1(name));
    view->setGeometry(geometry);
    QFont font = view->font();
    font.setPointSize(12);
    view->setFont(font);
    // With both scroll bars off the view cannot scroll, so its rows are fitted by the stretching
    // vertical header set in initTableViewAppearance.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // There is no editing and no selection; the views only display what the models report.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setAlternatingRowColors(false);
    view->setCornerButtonEnabled(false);
    view->setStyleSheet(QString::fromLatin1(kTableStyle));
    return view;
}

// The saved results are read at the time of the call, so a burst of
// setting changes shows the values it ends with.
void TestResultsWidget::initSnrModel()
{
    m_snr_model = new SnrCalibrationResultsModel(this);
    SnrCalibrationSetup* setup = snrSetup();
    // Queued delivery runs each update from the event loop after the emitting setter has returned.
    // Using this as the context object drops the lambdas when the widget is destroyed.
    const auto queued = Qt::QueuedConnection;
    // These four connections pass on the string carried by the signal, whereas the transducer
    // connections below re-read the saved value.
    connect(setup, &SnrCalibrationSetup::Ch1LowSavedResChanged, this,
            [this](QString s) { updateSnrResults(1, true, s); }, queued);
    connect(setup, &SnrCalibrationSetup::Ch1HighSavedResChanged, this,
            [this](QString s) { updateSnrResults(1, false, s); }, queued);
    connect(setup, &SnrCalibrationSetup::Ch2LowSavedResChanged, this,
            [this](QString s) { updateSnrResults(2, true, s); }, queued);
    connect(setup, &SnrCalibrationSetup::Ch2HighSavedResChanged, this,
            [this](QString s) { updateSnrResults(2, false, s); }, queued);
    for (int channel : {1, 2}) {
        // Channel 1 maps to TransducerSetup1 and channel 2 to TransducerSetup2, the same numbering
        // updateSnrResults uses to build the object name.
        EsTransducerSetup* transducer =
            channel == 1 ? transducerSelect()->getTransducerSetup1() : transducerSelect()->getTransducerSetup2();
        // The position is shown for both the low and the high result, so a position change
        // refreshes both rows of the channel. A frequency change refreshes only its own row.
        connect(transducer, &EsTransducerSetup::PositionChanged, this,
                [this, channel] { updateSavedSnrResults(channel); }, queued);
        connect(transducer, &EsTransducerSetup::SensorFrequencyLowChanged, this,
                [this, channel] { updateSavedSnrResults(channel, true); }, queued);
        connect(transducer, &EsTransducerSetup::SensorFrequencyHighChanged, this,
                [this, channel] { updateSavedSnrResults(channel, false); }, queued);
    }
}

void TestResultsWidget::updateSavedSnrResults(int channel, bool low)
{
    updateSnrResults(channel, low, savedSnrResult(channel, low));
}

void TestResultsWidget::updateSavedSnrResults(int channel)
{
    // Refreshes low first, then high; each call re-reads its saved value and the current frequency
    // and position texts.
    updateSavedSnrResults(channel, true);
    updateSavedSnrResults(channel, false);
}

void TestResultsWidget::initNoiseModel()
{
    m_noise_model = new NoiseTestResultsModel(this);
    // Both containers come from the same ES setup the SNR side reads, so the two tables describe
    // the same transducers.
    m_noise_model->setNoiseSelfTestContainer(ESDataClass::instance()->getESSetup()->getNoiseSelfTest());
    m_noise_model->setTransducerContainerSetup(transducerSelect());
}

void TestResultsWidget::initTableViewAppearance(QTableView* view, bool fitColumns)
{
    QHeaderView* vertical = view->verticalHeader();
    QHeaderView* horizontal = view->horizontalHeader();
    // Rows always share the height evenly. With fitColumns, columns take their content width and
    // the last one absorbs what is left; without it, all columns share the width.
    vertical->setSectionResizeMode(QHeaderView::Stretch);
    if (fitColumns) {
        horizontal->setSectionResizeMode(QHeaderView::ResizeToContents);
        horizontal->setStretchLastSection(true);
    } else {
        horizontal->setSectionResizeMode(QHeaderView::Stretch);
    }
    vertical->show();
    horizontal->show();
    QFont bold = horizontal->font();
    // 75 is the Qt 5 value of QFont::Bold, and the same font goes to both headers.
    bold.setWeight(75);
    horizontal->setFont(bold);
    vertical->setFont(bold);
}

void TestResultsWidget::updateSnrResults(int channel, bool low, const QString& result)
{
    // Builds the setup-info object name from the channel. For channel 2 and low, it queries object
    // "TransducerSetup2" with property "SensorFrequencyLow" and then "Position", and both texts go
    // to the model with the result.
    const QString object = QStringLiteral("TransducerSetup%1").arg(channel);
    const QString frequency =
        propertyText(low ? QStringLiteral("SensorFrequencyLow") : QStringLiteral("SensorFrequencyHigh"), object);
    const QString position = propertyText(QStringLiteral("Position"), object);
    m_snr_model->updateResult(channel, low, frequency, position, result);
}

void TestResultsWidget::on_close_btn_clicked()
{
    // Only hides the popup; the models and their connections stay alive and keep updating while it
    // is closed.
    hide();
}

void TestResultsWidget::on_noise_type_btn_clicked()
{
    // Each click flips the model and the label together. From "External", a click selects
    // InternalNoise and relabels the button "Internal", and the next click returns to
    // ExternalNoise and "External". So after any click the label names the type on display.
    const bool showingExternal = m_noise_type_btn->text() == QLatin1String(kExternal);
    m_noise_model->setResultType(showingExternal ? NoiseTestResultsModel::InternalNoise
                                                 : NoiseTestResultsModel::ExternalNoise);
    m_noise_type_btn->setText(QString::fromLatin1(showingExternal ? kInternal : kExternal));
}
