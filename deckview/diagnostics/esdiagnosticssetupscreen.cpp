/*
 * Builds and drives the echo-sounder diagnostics setup screen. Ui::setupUi lays out five pages in
 * a stacked widget from static Row tables, through SetupForm::addRow, and adds a row of tab
 * buttons below them and a full-screen test-results widget on top. Every button is later found
 * again by its object name, so the names in the tables are what the rest of the screen looks up.
 * The constructor builds the form first, then lets connectSlotsByName bind the on_<name>_clicked
 * slots. After that it wires signals from the settings tree: the pinging sequence, single ping and
 * frequency rules, the auto-function switch, noise self-test state and results, and SNR
 * calibration. The echo scope is a separate widget that is shown over the pages and hidden again
 * on its goBack signal.
 */
#include "esdiagnosticssetupscreen.h"

#include "binding/setupenuminterface.h"

#include "setup/setupform.h"

#include "diagnostics/echoscopewidget.h"
#include "diagnostics/testresultswidget.h"

#include "binding/esdatainfoclass.h"
#include "binding/setupdatainfo.h"
#include "binding/setuppropertyinfo.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/esoptionssetup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/noiseselftestcontainer.h"
#include "settings/noiseselftestresults.h"
#include "settings/setuptree.h"
#include "settings/snrcalibrationsetup.h"
#include "system/systeminformation.h"
#include "widgets/customdialog.h"
#include "widgets/informationwidget.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

#include <iterator>

namespace {

// One setting row: the label text and the object name that its button gets.
struct Row
{
    const char* label;
    const char* button;
};

const int kRowWidth = SetupForm::RowWidth;
const int kRowHeight = SetupForm::RowHeight;
const int kHeadingHeight = 31;
// x of the right column of rows; pages and tab row span the 800-pixel screen width.
const int kRightColumnX = 510;
// The tab buttons sit at this y, 50 pixels high, so they end at 438 within the 448-pixel screen.
const int kPagesHeight = 388;
// Point size applied to the Show Results button only.
const int kShowResultsPoints = 10;

const char* const kHeadingStyle = "background-color:rgb(109, 109, 109);color:white;";
// Grey look for buttons that only show a value; the pressed rule still draws a green border.
const char* const kDisplayOnlyStyle =
    "QPushButton{background-color:rgb(109, 109, 109);border:transparent;color:rgb(200, 200, 200);}"
    "QPushButton:pressed{border:3px solid rgb(82, 255, 96);}";

const Row kSimulationRows[] = {
    {"Simulate Depth", "es_st_SimulateDepth_DiagnosticsSetup_btn"},
    {"Depth", "es_st_Depth_DiagnosticsSetup_btn"},
    {"Test Alarm", "es_st_TestAlarm_DiagnosticsSetup_btn"},
    {"Noise Self Test\n(Run in Shallow)", "btn_NoiseSelfTest"},
    {"SNR Calibration\n(Run in Shallow)", "btn_SnrCalib"},
    {"Show Noise and\nCalib Results", "btn_ShowResults"},
};

// buildSensorPage disables four of these five buttons; only Reset Counter stays enabled.
const Row kSensorLeftRows[] = {
    {"Restart \nTransceiver", "es_st_RestartTransceiver_TestScreenSetup_btn"},
    {"Transceiver \nReboot Counter", "es_st_TransceiverRebootCounter_TestScreenSetup_btn"},
    {"Reset Counter", "es_st_ResetCounter_TestScreenSetup_btn"},
    {"Hours Since \nCounter Reset", "es_st_HoursSinceCounterReset_TestScreenSetup_btn"},
    {"Hours Since \nTransceiver Reboot", "es_st_HoursSinceTransceiverReboot_TestScreenSetup_btn"},
};

const Row kSensorRightRows[] = {
    {"Measure From", "es_st_SensorChannelNumber_TestScreenSetup_btn"},
    {"Output Power Ch1", "es_st_SensorOutputPower_TransducerSetup1_btn"},
    {"Output Power Ch2", "es_st_SensorOutputPower_TransducerSetup2_btn"},
    {"Number Of \nSamples Ch1", "es_st_SensorSampleNumber_TransducerSetup1_btn"},
    {"Number Of \nSamples Ch2", "es_st_SensorSampleNumber_TransducerSetup2_btn"},
    {"Sampling \nResolution Ch1", "es_st_SensorSamplingResolution_TransducerSetup1_btn"},
    {"Sampling \nResolution Ch2", "es_st_SensorSamplingResolution_TransducerSetup2_btn"},
    {"Starting \nPosition Ch1", "es_st_SensorStartingPosition_TransducerSetup1_btn"},
    {"Starting \nPosition Ch2", "es_st_SensorStartingPosition_TransducerSetup2_btn"},
    {"Ultrasonic \nSpeed Ch1", "es_st_SensorUltrasonicSpeed_TransducerSetup1_btn"},
    {"Ultrasonic \nSpeed Ch2", "es_st_SensorUltrasonicSpeed_TransducerSetup2_btn"},
    {"Pulse Width Ch1", "es_st_SensorPulseWidth_TransducerSetup1_btn"},
    {"Pulse Width Ch2", "es_st_SensorPulseWidth_TransducerSetup2_btn"},
    {"Capacitor Ch1", "es_st_OutputImpMatchCapacitor_TransducerSetup1_btn"},
    {"Capacitor Ch2", "es_st_OutputImpMatchCapacitor_TransducerSetup2_btn"},
};

// Each name here must be a button made from kSensorRightRows, since disableDisplayOnlyButtons uses
// the lookup result without a null check.
const char* const kDisplayOnlyButtons[] = {
    "es_st_SensorChannelNumber_TestScreenSetup_btn",
    "es_st_SensorSampleNumber_TransducerSetup1_btn",
    "es_st_SensorSampleNumber_TransducerSetup2_btn",
    "es_st_SensorSamplingResolution_TransducerSetup1_btn",
    "es_st_SensorSamplingResolution_TransducerSetup2_btn",
    "es_st_SensorStartingPosition_TransducerSetup1_btn",
    "es_st_SensorStartingPosition_TransducerSetup2_btn",
    "es_st_SensorUltrasonicSpeed_TransducerSetup1_btn",
    "es_st_SensorUltrasonicSpeed_TransducerSetup2_btn",
};

// The enabled state of the pinging-on, single-ping, sequence and ping-delay buttons is then driven
// by the applyPinging* and applySinglePing slots.
const Row kPingingRows[] = {
    {"Ping sequence", "es_st_PingingSequence_TestScreenSetup_btn"},
    {"Ch1 pinging", "es_st_Ch1PingingOn_TestScreenSetup_btn"},
    {"Ch2 pinging", "es_st_Ch2PingingOn_TestScreenSetup_btn"},
    {"Ch1 Single ping", "es_st_Ch1SinglePing_TestScreenSetup_btn"},
    {"Ch2 single ping", "es_st_Ch2SinglePing_TestScreenSetup_btn"},
    {"Pinging frequency", "es_st_PingingFrequency_TestScreenSetup_btn"},
    {"Ping delay", "es_st_PingDelay_TestScreenSetup_btn"},
    {"Mute Sensor", "es_st_SensorMute_TestScreenSetup_btn"},
};

const Row kGainRows[] = {
    {"Signal Max \nLower Limit", "es_st_SignalMaxLowerLimitPercentage_GainSetup_btn"},
    {"Signal Max \nUpper Limit", "es_st_SignalMaxUpperLimitPercentage_GainSetup_btn"},
    {"Signal Based \nAuto Gain", "es_st_SignalBasedAutoGain_GainSetup_btn"},
    {"Max Gain At\nLess Than 50m", "es_st_MaxGainAtLessThan50m_GainSetup_btn"},
    {"Max Gain At 50m", "es_st_MaxGainAt50m_GainSetup_btn"},
};

const Row kPulseWidthAutoRow[] = {
    {"Pulse Width \nAuto Function", "es_st_PulseWidthAutoFunction_OptionsSetup_btn"},
};

const Row kTransducerFrequencyRow[] = {
    {"Transducer\nFrequency", "es_st_TransducerPartNumber_btn"},
};

// Label and property of the frequency pages' rows; the 100 m power button
// carries a number after its name.
const Row kFrequencyRows[] = {
    {"Depth 1", "Depth1"},
    {"Depth 2", "Depth2"},
    {"Pulse Width 1", "PulseWidth1"},
    {"Pulse Width 2", "PulseWidth2"},
    {"Power At \nRange <20m", "PowerAtLessThan20m"},
    {"Power At \nRange 20m", "PowerAt20m"},
    {"Power At \nRange 50m", "PowerAt50m"},
    {"Power At \nRange 100m", "PowerAt100m"},
    {"Power At \nRange >100m", "PowerAtMoreThan100m"},
    {"Depth \nResolution", "DepthResolution"},
    {"Pulse Width \nResolution", "PulseWidthResolution"},
    {"Pulse Width At\nRange < 20m", "PulseWidthAtLessThan20m"},
};

const Row kBottomDetectionRows[] = {
    {"Use Shallowest\nEcho As Bottom", "es_st_BottomDetectionAmplifyShallowestIndex_DiagnosticsSetup_btn"},
    {"Refine Mtd 1\nand 2 in Shallow", "es_st_BottomDetectionRefineInShallow_DiagnosticsSetup_btn"},
    {"Max Start Index \nAt Low Range", "es_st_BottomDetectionMaxStartingIndexAtLowRange_DiagnosticsSetup_btn"},
    {"Window Width", "es_st_BottomDetectionWindowWidth_DiagnosticsSetup_btn"},
    {"Use Blanking (>0)\nAs Starting Index", "es_st_BottomDetectionBlankingAsStartIndex_DiagnosticsSetup_btn"},
    {"Kalman Filter", "es_st_BottomDetectionKalmanFilter_DiagnosticsSetup_btn"},
    {"Refine Result \nMethod 1", "es_st_BottomDetectionRefineResult_DiagnosticsSetup_btn"},
    {"Refine Result \nMethod 2", "es_st_BottomDetectionRefineResult2_DiagnosticsSetup_btn"},
    {"Refinement \nSensitivity Mtd 2", "es_st_BottomDetectionRefinementSensitivity_DiagnosticsSetup_btn"},
    {"Alternative \nFiltering", "es_st_BottomDetectionAlternativeFilter_DiagnosticsSetup_btn"},
    {"Interference \nReduction", "es_st_BottomDetectionInterferenceReduction_DiagnosticsSetup_btn"},
    {"About To Lose\nBtm Cntr Limit", "es_st_BottomDetectionAboutToLoseBottomLimit_DiagnosticsSetup_btn"},
    {"Lost Bottom\nCounter Limit", "es_st_BottomDetectionLostBottomLimit_DiagnosticsSetup_btn"},
    {"Min Number Of\nNon-zero Windows", "es_st_BottomDetectionMinNumberOfNonZeroWindows_DiagnosticsSetup_btn"},
    {"Starting Index\nSNR Correction", "es_st_BottomDetectionStartIndexSnrCorrection_DiagnosticsSetup_btn"},
    {"Max Depth \n(for testing)", "es_st_BottomDetectionMaxDepthTest_DiagnosticsSetup_btn"},
    {"SNR Power-based \nCorrection", "es_st_BottomDetectionSnrPowCorrection_DiagnosticsSetup_btn"},
    {"SNR Bottom \nCorrection", "es_st_BottomDetectionSnrBottomCorrection_DiagnosticsSetup_btn"},
    {"Refine Using\nRaw Data", "es_st_BottomDetectionRefineUsingRawData_DiagnosticsSetup_btn"},
};

const Row kScopeColorRows[] = {
    {"Signal Max \nGood (Above)", "es_st_SignalMaxGood_ScopeSetup_btn"},
    {"Noise Level \nGood (Below)", "es_st_NoiseLevelGood_ScopeSetup_btn"},
    {"SNR \nGood Diff", "es_st_SnrGoodDiff_ScopeSetup_btn"},
    {"Signal Max \nDecent (Above)", "es_st_SignalMaxDecent_ScopeSetup_btn"},
    {"Noise Level \nDecent (Below)", "es_st_NoiseLevelDecent_ScopeSetup_btn"},
    {"SNR \nDecent Diff", "es_st_SnrDecentDiff_ScopeSetup_btn"},
};

const Row kNoiseDetectionRows[] = {
    {"Use Self-Test\nResults", "es_st_UseSelfTestResults_DiagnosticsSetup_btn"},
    {"Noise Detection\nMethod", "es_st_NoiseDetectionMethod_DiagnosticsSetup_btn"},
    {"Window Width\nin Min/Max Mtd", "es_st_NoiseDetectionMinOfMaxWindow_DiagnosticsSetup_btn"},
    {"Remove Noise\nFor Display", "es_st_NoiseDetectionDisplayNoiseRemoval_DiagnosticsSetup_btn"},
    {"Number of\nIntensity Levels", "es_st_NoiseDetectionNumberOfLevels_DiagnosticsSetup_btn"},
    {"Max Noise \nValue", "es_st_NoiseDetectionMaxNoiseLevel_DiagnosticsSetup_btn"},
    {"Group Width", "es_st_NoiseDetectionGroupWidth_DiagnosticsSetup_btn"},
    {"Min Percentage\nof Groups", "es_st_NoiseDetectionMinPercentageOfGroups_DiagnosticsSetup_btn"},
    {"Basic Multiplying \nFactor", "es_st_NoiseDetectionMultiplyingFactor_DiagnosticsSetup_btn"},
    {"Cut Out\nBegining", "es_st_NoiseDetectionCutOutBegining_DiagnosticsSetup_btn"},
};

// One-row arrays, so that the addRows and rowsHeight templates can take them.
const Row kDptMaxRow[] = {{"DPT Max", "es_st_DptMax_DiagnosticsSetup_btn"}};
const Row kLoggingToDiskRow[] = {{"Logging to Disk", "es_st_LoggingToDisk_TestScreenSetup_btn_2"}};

// Returns the same pointer, so construction, naming and use fit in one expression.
QWidget* namedWidget(QWidget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// One pixel narrower than a row.
QLabel* addHeading(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(QString::fromLatin1(name));
    heading->setGeometry(x, y, kRowWidth - 1, kHeadingHeight);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QString::fromLatin1(kHeadingStyle));
    return heading;
}

// One setting row: the label with alternating backgrounds and its button;
// gives the y below the rows. Labels and buttons keep the inherited fonts.
template <size_t N>
int addRows(QWidget* parent, const Row (&rows)[N], int x, int y, bool startLight = true)
{
    SetupForm::RowLook look;
    look.x = x;
    look.labelPoints = 0;
    look.blackText = false;
    look.button = SetupForm::CentredButton;
    look.buttonPoints = 0;
    look.baseSizes = false;
    // The third addRow argument gets the opposite of light. With the default start, three rows get
    // false, true, false, and y grows by 3 × kRowHeight; startLight false flips the pattern, as
    // the frequency pages use.
    bool light = startLight;
    for (const Row& row : rows) {
        SetupForm::addRow(parent, y, !light, QString::fromUtf8(row.label), QString::fromLatin1(row.button), look);
        y += kRowHeight;
        light = !light;
    }
    return y;
}

// A vertical scroll area of row width holding a group box of the given
// content height.
QWidget* addScrollArea(QWidget* parent, const char* areaName, const char* boxName, const QRect& geometry,
                       int contentHeight)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(QString::fromLatin1(areaName));
    area->setGeometry(geometry);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With resizing off, the box keeps contentHeight, and the area scrolls whenever that is taller
    // than the geometry, e.g. fifteen sensor rows in a 384-pixel area.
    area->setWidgetResizable(false);
    auto* box = new QWidget;
    box->setObjectName(QString::fromLatin1(boxName));
    box->resize(geometry.width(), contentHeight);
    area->setWidget(box);
    return box;
}

// Height of a table laid out by addRows, e.g. 19 bottom-detection rows give 19 × kRowHeight.
template <size_t N>
constexpr int rowsHeight(const Row (&)[N])
{
    return int(N) * kRowHeight;
}

} // namespace

// The screen's form: pages, rows and navigation, built once.
struct ESDiagnosticsSetupScreen::Ui
{
    QLabel* status_label = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QButtonGroup* es_test_navigation_btn_group = nullptr;
    QList<QPushButton*> navigation_buttons;
    InformationWidget* info_widget = nullptr;
    InformationWidget* info_widget_2 = nullptr;
    QStackedWidget* transducerStack = nullptr;
    QLabel* label_131 = nullptr;
    TestResultsWidget* test_result_widget = nullptr;

    void setupUi(QWidget* screen)
    {
        screen->resize(800, 448);
        status_label = new QLabel(QStringLiteral("TextLabel"), screen);
        status_label->setObjectName(QStringLiteral("status_label"));
        // Created before the stacked widget and covering the left part of the same area, so it
        // lies beneath the pages.
        status_label->setGeometry(0, 0, kRightColumnX, kPagesHeight);
        stackedWidget = new QStackedWidget(screen);
        stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
        stackedWidget->setGeometry(0, 0, 800, kPagesHeight);
        // The order of these calls fixes the page indices 0 to 4 that navigation_button_clicked
        // and showEvent switch to.
        buildSimulationPage(addPage("page"));
        buildSensorPage(addPage("page_2"));
        buildPingingPage(addPage("page_4"));
        buildAutoFunctionsPage(addPage("page_5"));
        buildAdvancedPage(addPage("page_advanced"));
        buildNavigation(screen);
        // Covers the whole screen including the tab row; the constructor raises and hides it until
        // Show Results is pressed.
        test_result_widget = new TestResultsWidget(screen);
        test_result_widget->setGeometry(0, 0, 800, 448);
    }

    QWidget* addPage(const char* name)
    {
        QWidget* page = namedWidget(new QWidget, name);
        stackedWidget->addWidget(page);
        return page;
    }

    void buildSimulationPage(QWidget* page)
    {
        info_widget = new InformationWidget(page);
        info_widget->setObjectName(QStringLiteral("info_widget"));
        info_widget->setGeometry(10, 10, 490, 281);
        info_widget_2 = new InformationWidget(page);
        info_widget_2->setObjectName(QStringLiteral("info_widget_2"));
        info_widget_2->setGeometry(10, 290, 490, 91);
        QWidget* group = namedWidget(new QWidget(page), "grpBox_es_diagnostics_setup");
        group->setGeometry(509, 0, kRowWidth, rowsHeight(kSimulationRows));
        addRows(group, kSimulationRows, 0, 0);
        // These lookups dereference the result directly, so the names must match kSimulationRows.
        group->findChild<QPushButton*>(QStringLiteral("btn_NoiseSelfTest"))->setText(QStringLiteral("Start"));
        group->findChild<QPushButton*>(QStringLiteral("btn_SnrCalib"))->setText(QStringLiteral("Start"));
        QPushButton* results = group->findChild<QPushButton*>(QStringLiteral("btn_ShowResults"));
        results->setText(QStringLiteral("Show Results"));
        // The inherited font is too wide for this text in a 100-pixel button.
        SetupForm::setPoints(results, kShowResultsPoints);
    }

    void buildSensorPage(QWidget* page)
    {
        addRows(page, kSensorLeftRows, 10, 0);
        // Counter and hour buttons only show values here; Restart Transceiver is disabled too.
        for (const char* name : {"es_st_RestartTransceiver_TestScreenSetup_btn",
                                 "es_st_TransceiverRebootCounter_TestScreenSetup_btn",
                                 "es_st_HoursSinceCounterReset_TestScreenSetup_btn",
                                 "es_st_HoursSinceTransceiverReboot_TestScreenSetup_btn"})
            page->findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(false);
        // 384 pixels high, just under the 388-pixel page height.
        QWidget* box = addScrollArea(page, "scrollArea_2", "grpBox_es_page", QRect(kRightColumnX, 0, kRowWidth, 384),
                                     rowsHeight(kSensorRightRows));
        addRows(box, kSensorRightRows, 0, 0);
    }

    void buildPingingPage(QWidget* page)
    {
        QWidget* box = addScrollArea(page, "scrollArea_3", "grpBox_es_page_2", QRect(kRightColumnX, 0, kRowWidth, 384),
                                     rowsHeight(kPingingRows));
        addRows(box, kPingingRows, 0, 0);
    }

    void buildAutoFunctionsPage(QWidget* page)
    {
        addHeading(page, "label_gain_heading", QStringLiteral("Gain Auto Function"), 0, 0);
        // Placed at y 31 just under the 31-pixel heading and 256 high, ending at 287 before the
        // next heading at 291.
        QWidget* gain = addScrollArea(page, "scrollArea_7", "grpBox_es_page_5", QRect(0, 31, kRowWidth, 256),
                                      rowsHeight(kGainRows));
        addRows(gain, kGainRows, 0, 0);
        addHeading(page, "label_pulse_width_heading", QStringLiteral("Pulse Width Auto Function"), 0, 291);
        addRows(page, kPulseWidthAutoRow, 0, 291 + kHeadingHeight);

        const int stackHeight = rowsHeight(kFrequencyRows);
        QWidget* box = addScrollArea(page, "scrollArea_4", "grpBox_page_b", QRect(kRightColumnX, 0, kRowWidth, 384),
                                     kRowHeight + stackHeight);
        addRows(box, kTransducerFrequencyRow, 0, 0);
        transducerStack = new QStackedWidget(box);
        transducerStack->setObjectName(QStringLiteral("transducerStack"));
        // Index 0 is the 200/210 kHz page and index 1 the 50 kHz page, matching the texts that
        // on_es_st_TransducerPartNumber_btn_clicked toggles between.
        transducerStack->setGeometry(0, kRowHeight, 272, stackHeight);
        transducerStack->addWidget(frequencyPage("pageA", "Freq200k210kSetup"));
        transducerStack->addWidget(frequencyPage("pageB", "Freq50kSetup"));
    }

    // Builds each button name as "es_st_" + property + "_" + settings + "_btn", e.g.
    // "es_st_Depth1_Freq50kSetup_btn"; the 100 m power row gets "_2" appended, giving
    // "es_st_PowerAt100m_Freq200k210kSetup_btn_2".
    QWidget* frequencyPage(const char* name, const char* settings)
    {
        QWidget* page = namedWidget(new QWidget, name);
        Row rows[std::size(kFrequencyRows)];
        // Owns the built names while rows holds raw pointers into them; the pointers are taken
        // only after all appends, and rows is used only by addRows before names goes out of scope.
        QList<QByteArray> names;
        for (const Row& row : kFrequencyRows) {
            QByteArray button = QByteArray("es_st_") + row.button + '_' + settings + "_btn";
            if (qstrcmp(row.button, "PowerAt100m") == 0)
                button += "_2";
            names.append(button);
        }
        for (size_t i = 0; i < std::size(kFrequencyRows); ++i)
            rows[i] = Row{kFrequencyRows[i].label, names.at(int(i)).constData()};
        addRows(page, rows, 0, 0, false);
        return page;
    }

    void buildAdvancedPage(QWidget* page)
    {
        addHeading(page, "label_bottom_detection_heading", QStringLiteral("Bottom Detection"), 0, 0);
        // y of the colour-coding heading inside the scroll box, right below the 19
        // bottom-detection rows; the box then needs that height plus one heading and six colour
        // rows.
        const int scopeHeadingY = rowsHeight(kBottomDetectionRows);
        QWidget* bottom = addScrollArea(page, "scrollArea_5", "grpBox_es_page_3", QRect(0, 31, kRowWidth, 256),
                                        scopeHeadingY + kHeadingHeight + rowsHeight(kScopeColorRows));
        addRows(bottom, kBottomDetectionRows, 0, 0);
        addHeading(bottom, "label_scope_color_heading", QStringLiteral("Scope Color Coding"), 0, scopeHeadingY);
        addRows(bottom, kScopeColorRows, 0, scopeHeadingY + kHeadingHeight);
        addHeading(page, "label_dpt_max_heading", QStringLiteral("DPT Max"), 0, 291);
        addRows(page, kDptMaxRow, 0, 291 + kHeadingHeight);

        addHeading(page, "label_noise_detection_heading", QStringLiteral("Noise Detection"), kRightColumnX, 0);
        QWidget* noise = addScrollArea(page, "scrollArea_6", "grpBox_es_page_4",
                                       QRect(kRightColumnX, 31, kRowWidth, 256), rowsHeight(kNoiseDetectionRows));
        addRows(noise, kNoiseDetectionRows, 0, 0);
        // Kept in Ui so the constructor can hide this heading; the Logging to Disk row below it is
        // still created.
        label_131 = addHeading(page, "label_131", QStringLiteral("Logging to Disk"), kRightColumnX, 291);
        addRows(page, kLoggingToDiskRow, kRightColumnX, 291 + kHeadingHeight);
    }

    void buildNavigation(QWidget* screen)
    {
        struct Nav
        {
            int x;
            const char* name;
            const char* text;
        };
        // Buttons 120 wide at x steps of about 125, along the bottom of the pages.
        static const Nav navigation[] = {
            {11, "page_simulation_btn", "Simulation\nSetup"},
            {136, "page_scope_btn", "Echo Scope"},
            {261, "page_sensor_btn", "Sensor setup"},
            {386, "page_pinging_btn", "Pinging Setup"},
            {510, "page_auto_functions_btn", "Auto Functions\nSetup"},
            {634, "page_advanced_btn", "Advanced\nSetup"},
        };
        es_test_navigation_btn_group = new QButtonGroup(screen);
        es_test_navigation_btn_group->setObjectName(QStringLiteral("es_test_navigation_btn_group"));
        es_test_navigation_btn_group->setExclusive(true);
        const SetupForm::TabLook look{QString(), 13, false};
        for (const Nav& entry : navigation) {
            QPushButton* button = SetupForm::addTabButton(screen, entry.name, QString::fromUtf8(entry.text),
                                                          QRect(entry.x, kPagesHeight, 120, 50), look);
            navigation_buttons.append(button);
            // The scope opens over the pages: a plain button outside the group.
            if (qstrcmp(entry.name, "page_scope_btn") == 0) {
                button->setCheckable(false);
                continue;
            }
            es_test_navigation_btn_group->addButton(button);
        }
        // The first entry is Simulation, checked to match page 0.
        navigation_buttons.first()->setChecked(true);
    }
};

ESDiagnosticsSetupScreen::ESDiagnosticsSetupScreen(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui)
{
    setObjectName(QStringLiteral("es_diagnostics_setup"));
    // The form must exist before connectSlotsByName, which binds on_page_scope_btn_clicked and
    // on_es_st_TransducerPartNumber_btn_clicked by object name. The scope widget is created
    // afterwards, so its children are not matched.
    m_ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    setUpInformationWidget();
    // Raised once so that it lies over the pages and tabs whenever it is shown.
    m_ui->test_result_widget->raise();
    m_ui->test_result_widget->hide();
    createScopeWidget();
    connect(SetupTree::options(), &ESOptionsSetup::AutoFunctionsChanged, this,
            &ESDiagnosticsSetupScreen::applyAutoFunctions);
    // Stack index and toggle text must start in agreement, because the toggle handler chooses the
    // next page from the text alone.
    m_ui->transducerStack->setCurrentIndex(0);
    button(QStringLiteral("es_st_TransducerPartNumber_btn"))->setText(QStringLiteral("200 kHz"));
    m_ui->label_131->hide();
    m_ui->stackedWidget->setCurrentIndex(0);
    connect(m_ui->es_test_navigation_btn_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ESDiagnosticsSetupScreen::navigation_button_clicked);
    disableDisplayOnlyButtons();
    connectSelfTest();
    connect(button(QStringLiteral("btn_SnrCalib")), &QPushButton::clicked, this,
            &ESDiagnosticsSetupScreen::startSnrCalibration);
    connect(button(QStringLiteral("btn_ShowResults")), &QPushButton::clicked, this,
            &ESDiagnosticsSetupScreen::showTestAndCalibResults);
    // Stores the test-screen setup that applySinglePing reads, so it must run before any pinging
    // signal can arrive.
    connectPingingRules();
}

ESDiagnosticsSetupScreen::~ESDiagnosticsSetupScreen()
{
    delete m_ui;
}

QPushButton* ESDiagnosticsSetupScreen::button(const QString& name) const
{
    // Searches all descendants recursively and returns the first match, or null; most callers
    // dereference the result directly.
    return findChild<QPushButton*>(name);
}

ESDiagnosticsSetup* ESDiagnosticsSetupScreen::diagnosticsSetup()
{
    // Fetched once from the setup tree and then cached; the first call comes from connectSelfTest
    // during construction.
    if (!m_diagnostics_setup)
        m_diagnostics_setup = SetupTree::setupRoot()->getDiagnosticsSetup();
    return m_diagnostics_setup;
}

void ESDiagnosticsSetupScreen::setUpInformationWidget()
{
    QStringList names{QStringLiteral("Cu24V"), QStringLiteral("Cu5V"), QStringLiteral("Cu3V3")};
    // On a TKA100 system the transceiver voltages are listed, otherwise the junction-box ones;
    // names with no runtime property info are skipped.
    if (SystemInformation::instance().isTka100())
        names << QStringLiteral("Transceiver5V") << QStringLiteral("TransceiverPowerSupply")
              << QStringLiteral("Transceiver30V") << QStringLiteral("TransceiverDCTransmit");
    else
        names << QStringLiteral("Jb24V") << QStringLiteral("Jb5V") << QStringLiteral("Jb3V3");
    for (const QString& name : names) {
        if (PropertyInfo* info = ESDataInfoClass::instance()->getRuntimePropertyInfo(name))
            m_ui->info_widget->addProperty(info);
    }
}

void ESDiagnosticsSetupScreen::createScopeWidget()
{
    auto* scope = new EchoScopeWidget(this);
    scope->setObjectName(QStringLiteral("echo_scope_widget"));
    // Sized to the whole screen so it covers the pages and the tab row while shown.
    scope->resize(size());
    scope->initializeButtonAndLabelGeomtries();
    scope->hide();
    connect(scope, &EchoScopeWidget::goBack, this, &ESDiagnosticsSetupScreen::goBackFromScopeScreen);
    m_scope_widget = scope;
}

void ESDiagnosticsSetupScreen::disableDisplayOnlyButtons()
{
    for (const char* name : kDisplayOnlyButtons) {
        QPushButton* displayOnly = button(QString::fromLatin1(name));
        displayOnly->setEnabled(false);
        displayOnly->setStyleSheet(QString::fromLatin1(kDisplayOnlyStyle));
    }
}

void ESDiagnosticsSetupScreen::connectSelfTest()
{
    connect(diagnosticsSetup(), &ESDiagnosticsSetup::NoiseSelfTestChanged, this,
            &ESDiagnosticsSetupScreen::selfTestStateChanged);
    connect(button(QStringLiteral("btn_NoiseSelfTest")), &QPushButton::clicked, this,
            &ESDiagnosticsSetupScreen::showSelfTestQuestionDialog);
    NoiseSelfTestContainer* noise = SetupTree::setupRoot()->getNoiseSelfTest();
    // Any change in the status of these four result sets calls showNoiseTestResults.
    for (NoiseSelfTestResults* result :
         {noise->getNoiseTestResultsCh1FreqLow(), noise->getNoiseTestResultsCh2FreqLow(),
          noise->getNoiseTestResultsCh1FreqHigh(), noise->getNoiseTestResultsCh2FreqHigh()})
        connect(result, &NoiseSelfTestResults::TestStatusChanged, this, &ESDiagnosticsSetupScreen::showNoiseTestResults);
}

void ESDiagnosticsSetupScreen::connectPingingRules()
{
    m_test_screen_setup = SetupTree::testScreen();
    connect(m_test_screen_setup, &ESTestScreenSetup::PingingSequenceChanged, this,
            &ESDiagnosticsSetupScreen::applyPingingSequence);
    // Applied once now so the buttons match the stored sequence before the first change signal.
    // The pinging frequency gets no such initial call.
    applyPingingSequence(m_test_screen_setup->getPingingSequence());
    connect(m_test_screen_setup, &ESTestScreenSetup::Ch1SinglePingChanged, this,
            &ESDiagnosticsSetupScreen::applySinglePing);
    connect(m_test_screen_setup, &ESTestScreenSetup::Ch2SinglePingChanged, this,
            &ESDiagnosticsSetupScreen::applySinglePing);
    connect(m_test_screen_setup, &ESTestScreenSetup::PingingFrequencyChanged, this,
            &ESDiagnosticsSetupScreen::applyPingingFrequency);
}

// ------------------------------------------------------------ navigation

void ESDiagnosticsSetupScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Every time the screen is shown it returns to the simulation page with its tab checked.
    m_ui->stackedWidget->setCurrentIndex(0);
    button(QStringLiteral("page_simulation_btn"))->setChecked(true);
}

void ESDiagnosticsSetupScreen::navigation_button_clicked(QAbstractButton* clicked)
{
    // A null button gives an empty name; this and any name not matched below, such as
    // page_advanced_btn, select page 4.
    const QString name = clicked ? clicked->objectName() : QString();
    if (name.contains(QLatin1String("page_simulation"))) {
        m_ui->stackedWidget->setCurrentIndex(0);
    } else if (name.contains(QLatin1String("page_sensor"))) {
        m_ui->stackedWidget->setCurrentIndex(1);
        // Asks for fresh reboot and counter hours whenever the sensor page is opened.
        updateTransceiverRebootInfo();
    } else if (name.contains(QLatin1String("page_pinging"))) {
        m_ui->stackedWidget->setCurrentIndex(2);
    } else if (name.contains(QLatin1String("page_auto_functions"))) {
        m_ui->stackedWidget->setCurrentIndex(3);
    } else {
        m_ui->stackedWidget->setCurrentIndex(4);
    }
}

void ESDiagnosticsSetupScreen::showNavigationButtonsAndStatusLabel()
{
    m_ui->status_label->show();
    // Only these four tabs are affected; the advanced and scope tabs keep their visibility.
    for (const char* name : {"page_simulation_btn", "page_sensor_btn", "page_pinging_btn", "page_auto_functions_btn"})
        button(QString::fromLatin1(name))->show();
}

void ESDiagnosticsSetupScreen::hideNavigationButtonsAdnStatusLabel()
{
    m_ui->status_label->hide();
    for (const char* name : {"page_simulation_btn", "page_sensor_btn", "page_pinging_btn", "page_auto_functions_btn"})
        button(QString::fromLatin1(name))->hide();
}

// Bound by name through connectSlotsByName; raising keeps the scope above the pages and the
// results widget.
void ESDiagnosticsSetupScreen::on_page_scope_btn_clicked()
{
    m_scope_widget->show();
    m_scope_widget->raise();
}

void ESDiagnosticsSetupScreen::goBackFromScopeScreen()
{
    m_scope_widget->hide();
}

void ESDiagnosticsSetupScreen::on_es_st_TransducerPartNumber_btn_clicked()
{
    // The current frequency is held only in the button text, so a text other than the two shown
    // here makes a click do nothing.
    QPushButton* toggle = button(QStringLiteral("es_st_TransducerPartNumber_btn"));
    if (toggle->text() == QLatin1String("200 kHz")) {
        m_ui->transducerStack->setCurrentIndex(1);
        toggle->setText(QStringLiteral("50 kHz"));
    } else if (toggle->text() == QLatin1String("50 kHz")) {
        m_ui->transducerStack->setCurrentIndex(0);
        toggle->setText(QStringLiteral("200 kHz"));
    }
}

// The junction box brings the hours since reboot and since the counter
// reset up to date on this command.
void ESDiagnosticsSetupScreen::updateTransceiverRebootInfo()
{
    SetupTree::testScreen()->serializeSingleProperty(QStringLiteral("UpdateTransceiverRebootInfo"));
}

// ------------------------------------------------------------ pinging rules

void ESDiagnosticsSetupScreen::enableSinglePingButtons()
{
    button(QStringLiteral("es_st_Ch1SinglePing_TestScreenSetup_btn"))->setEnabled(true);
    button(QStringLiteral("es_st_Ch2SinglePing_TestScreenSetup_btn"))->setEnabled(true);
}

void ESDiagnosticsSetupScreen::disableSinglePingButtons()
{
    button(QStringLiteral("es_st_Ch1SinglePing_TestScreenSetup_btn"))->setEnabled(false);
    button(QStringLiteral("es_st_Ch2SinglePing_TestScreenSetup_btn"))->setEnabled(false);
}

void ESDiagnosticsSetupScreen::enablePingingOnButtons()
{
    button(QStringLiteral("es_st_Ch1PingingOn_TestScreenSetup_btn"))->setEnabled(true);
    button(QStringLiteral("es_st_Ch2PingingOn_TestScreenSetup_btn"))->setEnabled(true);
}

void ESDiagnosticsSetupScreen::disablePingingOnButtons()
{
    button(QStringLiteral("es_st_Ch1PingingOn_TestScreenSetup_btn"))->setEnabled(false);
    button(QStringLiteral("es_st_Ch2PingingOn_TestScreenSetup_btn"))->setEnabled(false);
}

void ESDiagnosticsSetupScreen::applyPingingSequence(int sequence)
{
    // A nonzero sequence allows single pings and locks the continuous pinging switches; sequence 0
    // does the reverse.
    if (sequence != 0) {
        enableSinglePingButtons();
        disablePingingOnButtons();
    } else {
        disableSinglePingButtons();
        enablePingingOnButtons();
    }
}

// While a single ping runs on either channel, neither another single ping
// nor a change of the sequence can be started.
void ESDiagnosticsSetupScreen::applySinglePing(int singlePing)
{
    // With sequence 0 the single-ping buttons stay disabled as applyPingingSequence left them.
    if (m_test_screen_setup->getPingingSequence() == 0)
        return;
    // Only the value 1 counts as pinging; e.g. 1 disables the sequence and both single-ping
    // buttons, any other value enables them again.
    const bool pinging = singlePing == 1;
    button(QStringLiteral("es_st_PingingSequence_TestScreenSetup_btn"))->setEnabled(!pinging);
    if (pinging)
        disableSinglePingButtons();
    else
        enableSinglePingButtons();
}

void ESDiagnosticsSetupScreen::applyPingingFrequency(int frequency)
{
    // Ping delay can be edited only while the pinging frequency setting is 1.
    button(QStringLiteral("es_st_PingDelay_TestScreenSetup_btn"))->setEnabled(frequency == 1);
}

void ESDiagnosticsSetupScreen::applyAutoFunctions(int autoFunctions)
{
    // Any nonzero auto-functions value enables the pulse-width auto-function button.
    button(QStringLiteral("es_st_PulseWidthAutoFunction_OptionsSetup_btn"))->setEnabled(autoFunctions != 0);
}

// ------------------------------------------------------------ commands

void ESDiagnosticsSetupScreen::startSnrCalibration()
{
    SnrCalibrationSetup* snr = SetupTree::setupRoot()->getSnrCalibSetup();
    // Does nothing unless the calibration status is 0 and the maintenance gate is open.
    if (snr->getStatus() != 0 || !SetupEnumInterface::instance()->maintenanceGateOpen())
        return;
    // Sent as Execute; the local copy stays Ignore.
    snr->serializeSingleProperty(QStringLiteral("InitCalib"), 1);
}

void ESDiagnosticsSetupScreen::showTestAndCalibResults()
{
    m_ui->test_result_widget->show();
    m_ui->test_result_widget->raise();
}

// ------------------------------------------------------------ noise self-test

// The test stops pinging for up to a minute and a half: a maintenance step.
void ESDiagnosticsSetupScreen::showSelfTestQuestionDialog()
{
    // Does nothing without a dialog or while the maintenance gate is closed.
    if (!m_dialog || !SetupEnumInterface::instance()->maintenanceGateOpen())
        return;
    // OK starts the test and Cancel only removes these two connections, which
    // destroyConnectionsToSelfTestQuestionDialog undoes.
    m_dialog->connectAnswers(this, &ESDiagnosticsSetupScreen::startSelfTest,
                             &ESDiagnosticsSetupScreen::destroyConnectionsToSelfTestQuestionDialog);
    const auto dualFrequency = [](int channel) {
        EsTransducerSetup* transducer = SetupTree::transducer(channel);
        return transducer->getSensorFrequencyLow() != transducer->getSensorFrequencyHigh();
    };
    // If either channel has different low and high sensor frequencies, the text says 90 seconds,
    // otherwise 45.
    const QString duration = dualFrequency(1) || dualFrequency(2) ? QStringLiteral("90") : QStringLiteral("45");
    m_dialog->showDialog(QStringLiteral("Noise self-test has to be performed in shallow water (up to 50 m deep), and "
                                        "it will take around ")
                             + duration
                             + QStringLiteral(" seconds to finish.\nAre you sure you want to run the test now?"),
                         QStringLiteral("q"), 0);
}

void ESDiagnosticsSetupScreen::destroyConnectionsToSelfTestQuestionDialog()
{
    if (!m_dialog)
        return;
    disconnect(m_dialog, &CustomDialog::okButtonClicked, this, &ESDiagnosticsSetupScreen::startSelfTest);
    disconnect(m_dialog, &CustomDialog::cancelButtonClicked, this,
               &ESDiagnosticsSetupScreen::destroyConnectionsToSelfTestQuestionDialog);
}

void ESDiagnosticsSetupScreen::startSelfTest()
{
    // Removes the dialog hooks first, so a later answer to another question cannot start the test
    // again.
    destroyConnectionsToSelfTestQuestionDialog();
    ESDiagnosticsSetup* diagnostics = diagnosticsSetup();
    if (diagnostics->getNoiseSelfTest() != 1)
        diagnostics->setNoiseSelfTest(1);
    // Sent even when the value was already 1, so the command goes out each time.
    diagnostics->serializeSingleProperty(QStringLiteral("NoiseSelfTest"));
}

void ESDiagnosticsSetupScreen::selfTestStateChanged(int value)
{
    QPushButton* start = button(QStringLiteral("btn_NoiseSelfTest"));
    // Value 1 means running; the dialog then gets only a cancel hook that calls endSelfTest, with
    // no OK handler.
    if (value == 1) {
        start->setEnabled(false);
        if (m_dialog) {
            m_dialog->connectAnswers(this, nullptr, &ESDiagnosticsSetupScreen::endSelfTest);
            m_dialog->showDialog(QStringLiteral("Noise self-test is running, please wait..."), QStringLiteral("i"),
                                 QString(), QStringLiteral("Cancel Test"), 0);
        }
        start->setText(QStringLiteral("Running"));
        return;
    }
    start->setEnabled(true);
    if (m_dialog) {
        // A test that ends by itself leaves no cancel connection behind: a
        // later "No" to another question must not stop a test.
        disconnect(m_dialog, &CustomDialog::cancelButtonClicked, this, &ESDiagnosticsSetupScreen::endSelfTest);
        // Hidden only if it still shows the running text, so a different message shown in the
        // meantime stays open.
        if (m_dialog->labelText() == QLatin1String("Noise self-test is running, please wait..."))
            m_dialog->hide();
    }
    start->setText(QStringLiteral("Start"));
}

void ESDiagnosticsSetupScreen::endSelfTest()
{
    // Drops the cancel hook so that the dialog's cancel button no longer stops a test.
    if (m_dialog)
        disconnect(m_dialog, &CustomDialog::cancelButtonClicked, this, &ESDiagnosticsSetupScreen::endSelfTest);
    ESDiagnosticsSetup* diagnostics = diagnosticsSetup();
    if (diagnostics->getNoiseSelfTest() != 0)
        diagnostics->setNoiseSelfTest(0);
    // Sent even when the value was already 0; the start button is re-enabled only when
    // selfTestStateChanged sees the new state.
    diagnostics->serializeSingleProperty(QStringLiteral("NoiseSelfTest"));
    button(QStringLiteral("btn_NoiseSelfTest"))->setText(QStringLiteral("Start"));
}

void ESDiagnosticsSetupScreen::showNoiseTestResults()
{
    NoiseSelfTestContainer* noise = SetupTree::setupRoot()->getNoiseSelfTest();
    // Recomputes the noise status before the channel 1 result is put on the second information
    // widget.
    noise->calculateNoiseStatus(1);
    if (PropertyInfo* info = ESDataInfoClass::instance()->getSetupInfo()->getSetupPropertyInfo(
            QStringLiteral("NoiseResultCH1"), QStringLiteral("NoiseSelfTest")))
        m_ui->info_widget_2->addProperty(info);
}
