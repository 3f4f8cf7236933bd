/*
 * Checks how runtime-screen fields bind to property infos through the enum that selects what each
 * field shows. A RuntimeButtonInfo or BottomBarInfo is built over a RuntimeScreenButton and a
 * selector. It takes its property info from the selector's current choice and rebinds when the
 * selector or the connector choice changes. Each test starts from reset display choices, connector
 * "1" and a fresh page widget that owns every button field() makes.
 */
#include "interfacefixture.h"
#include "testregistry.h"

#include "binding/bottombarinfo.h"
#include "binding/bottombarsmodelinterface.h"
#include "binding/buttoninfocontainer.h"
#include "binding/runtimebuttoninfo.h"
#include "binding/runtimemodelinterface.h"
#include "binding/runtimepropertyinfo.h"
#include "settings/esruntime.h"
#include "widgets/runtimescreenbutton.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace BindingTest;
using namespace InterfaceTest;

// The runtime pages' fields bound through their selectors: what they show,
// how they follow the selector and the connector, what a press reports.
class ButtonInfoTest : public QObject
{
    Q_OBJECT
private:
    // Parent of every button field() creates. It is replaced in init and reset in cleanup, so no
    // button survives into the next test.
    std::unique_ptr<QWidget> m_page;

    // The bindings read the object name. For "es_rt_Information2_RuntimeScreenSetupA_btn_1" the
    // info reports system "es" and button name "Information2_RuntimeScreenSetupA".
    RuntimeScreenButton* field(const char* name)
    {
        auto* button = new RuntimeScreenButton(m_page.get());
        button->setObjectName(QLatin1String(name));
        return button;
    }
    // A field shows up/down halves exactly when its up arrow is not hidden.
    static bool showsHalves(const RuntimeScreenButton* button) { return !button->arrowUp()->isHidden(); }
    // The local setting that picks the connector, and with it which transducer setup a bottom-bar
    // field reads from.
    static EnumPropertyInfo* connectorChoice()
    {
        return root()->getLocalSetupInfo()->getEnumPropertyInfo("SelectedConnectorOnRuntimeScreen",
                                                                "OtherLocalSettings");
    }

private slots:
    void init()
    {
        resetDisplayChoices();
        m_page = std::make_unique<QWidget>();
        // Connector "1" makes transducer-dependent choices resolve to TransducerSetup1.
        connectorChoice()->setCurrentEnumInDefaultUnit("1");
    }
    void cleanup() { m_page.reset(); }

    void fieldShowsTheRuntimeValueItsSelectorNames()
    {
        selector("Information2", "RuntimeScreenSetupA")->setCurrentEnumInDefaultUnit("DepthKeel");
        RuntimeScreenButton* button = field("es_rt_Information2_RuntimeScreenSetupA_btn_1");
        RuntimeButtonInfo info(button, selector("Information2", "RuntimeScreenSetupA"), nullptr);
        QCOMPARE(info.getPropertyInfo(), root()->getRuntimePropertyInfo("DepthKeel"));
        QCOMPARE(info.getRuntimeButtonName(), QStringLiteral("Information2_RuntimeScreenSetupA"));
        QCOMPARE(info.getSystemType(), QStringLiteral("es"));
        // A field bound to a runtime value has no up/down halves.
        QVERIFY(!showsHalves(button));
        ESRuntime* runtime = ESDataClass::instance()->getESRuntime();
        runtime->setPropertyValid("DepthKeel", true);
        // 7.25 metres is shown rounded to one decimal, with the unit in italics.
        runtime->setDepthKeel(7.25);
        QCOMPARE(button->valueLabel()->text(), QStringLiteral("7.3 <i>m</i>"));
        // Whatever the signal carries, the field shows the info's own text.
        emit info.getPropertyInfo()->valueChanged(QStringLiteral("garbage"));
        QCOMPARE(button->valueLabel()->text(), QStringLiteral("7.3 <i>m</i>"));
    }

    void selectorChangeRebindsTheField()
    {
        RuntimeEnumPropertyInfo* choice = selector("Information3", "RuntimeScreenSetupA");
        choice->setCurrentEnumInDefaultUnit("DepthKeel");
        RuntimeScreenButton* button = field("es_rt_Information3_RuntimeScreenSetupA_btn_1");
        RuntimeButtonInfo info(button, choice, nullptr);
        // The selector changes after the info exists, and the field follows it to Range of
        // TransducerSetup1, which shows halves and its name in italics.
        choice->setCurrentEnumInDefaultUnit("Range");
        QCOMPARE(info.getPropertyInfo(), root()->getSetupPropertyInfo("es", "Range", "TransducerSetup1"));
        QVERIFY(showsHalves(button));
        QVERIFY(button->textLabel()->text().contains(QLatin1String("<i>Range</i>")));
    }

    void oneWayEnumShowsHalvesOnlyWhenBoundDirectly()
    {
        RuntimeEnumPropertyInfo* choice = selector("Information4", "RuntimeScreenSetupA");
        choice->setCurrentEnumInDefaultUnit("AutoFunctions");
        RuntimeScreenButton* button = field("es_rt_Information4_RuntimeScreenSetupA_btn_1");
        RuntimeButtonInfo info(button, choice, nullptr);
        QCOMPARE(info.getPropertyInfo(), autoFunctions());
        QVERIFY(showsHalves(button));
        // Rebinding by an empty name hides the halves again.
        info.changePropertyInfo(QString());
        QVERIFY(!showsHalves(button));
    }

    void connectorSwitchMovesToTheOtherTransducer()
    {
        RuntimeEnumPropertyInfo* choice = selector("BottomBar2", "RuntimeScreenSetupC");
        choice->setCurrentEnumInDefaultUnit("CombinedGain");
        RuntimeScreenButton* button = field("es_rt_BottomBar2_RuntimeScreenSetupC_btn_3");
        BottomBarInfo info(button, choice, nullptr);
        QCOMPARE(info.getPropertyInfo()->getSourceClass()->objectName(), QStringLiteral("TransducerSetup1"));
        // Switching the local connector to "2" moves the same CombinedGain choice over to
        // TransducerSetup2.
        connectorChoice()->setCurrentEnumInDefaultUnit("2");
        QCOMPARE(info.getCurrentButtonConnector(), QStringLiteral("2"));
        QCOMPARE(info.getPropertyInfo(), root()->getSetupPropertyInfo("es", "CombinedGain", "TransducerSetup2"));
    }

    void barCannotShowAMeasuredValue()
    {
        RuntimeEnumPropertyInfo* choice = selector("Information2", "RuntimeScreenSetupC");
        choice->setCurrentEnumInDefaultUnit("DepthKeel");
        RuntimeScreenButton* button = field("es_rt_Information2_RuntimeScreenSetupC_btn_3");
        // A bottom bar over a runtime value throws SettingsError while it is built; the lambda
        // builds it inside failureOf so the message can be compared.
        QCOMPARE(failureOf([&] { BottomBarInfo info(button, choice, nullptr); }),
                 QStringLiteral("runtime_setup_property_info not initialized (BottomBarInfo::BottomBarInfo())"));
    }

    void pressStoresThePartBeforeItIsReported()
    {
        RuntimeEnumPropertyInfo* choice = selector("Information5", "RuntimeScreenSetupB");
        choice->setCurrentEnumInDefaultUnit("DepthSurface");
        RuntimeScreenButton* button = field("es_rt_Information5_RuntimeScreenSetupB_btn_2");
        RuntimeButtonInfo info(button, choice, nullptr);
        QList<ButtonType> seen;
        // The check runs inside the handler, which proves the pressed part is already stored when
        // signalRuntimeButtonPressed goes out.
        QMetaObject::Connection watch = connect(AbstractButtonInfo::getSignalEmitter(),
                                                &SignalEmitter::signalRuntimeButtonPressed, this,
                                                [&](RuntimeButtonInfo* pressed) {
                                                    QCOMPARE(pressed, &info);
                                                    seen.append(pressed->getPressedButtonType());
                                                });
        emit button->buttonPressed(DownButton);
        // The emitter is shared by every button info, so the connection is dropped before info and
        // seen, which the handler captures, go out of scope.
        disconnect(watch);
        QCOMPARE(seen, QList<ButtonType>{DownButton});
    }

    // Builds three pages, each with five information fields and three bars. Page index p gets
    // button number p+1, so page B's names end in "_RuntimeScreenSetupB_btn_2". The 15 plus 9
    // named fields must get 24 distinct bindings, and a name outside the pattern must get none.
    void everyNamedFieldGetsOneBinding()
    {
        QList<RuntimeScreenButton*> information;
        QList<RuntimeScreenButton*> bars;
        const QStringList pages{"A", "B", "C"};
        for (int page = 0; page < pages.size(); ++page) {
            const QString suffix = QStringLiteral("_RuntimeScreenSetup") + pages.at(page) + QStringLiteral("_btn_")
                                   + QString::number(page + 1);
            for (int n = 1; n <= 5; ++n)
                information.append(field(qPrintable(QStringLiteral("es_rt_Information%1").arg(n) + suffix)));
            for (int n = 1; n <= 3; ++n)
                bars.append(field(qPrintable(QStringLiteral("es_rt_BottomBar%1").arg(n) + suffix)));
        }
        // InformationX names no selector, so the container builds no info for it.
        RuntimeScreenButton* stray = field("es_rt_InformationX_RuntimeScreenSetupA_btn_1");
        information.append(stray);
        ModelInterfaceContainer::instance()->initializeRuntimeButtonInfoContainer(information);
        ModelInterfaceContainer::instance()->initializeBottomBarsInfoContainer(bars);
        ButtonInfoContainer* runtimeInfos = RuntimeModelInterface::instance()->getButtonInfoContainer();
        ButtonInfoContainer* barInfos = BottomBarsModelInterface::instance()->getButtonInfoContainer();
        QVERIFY(!runtimeInfos->getAbstractButtonInfo(stray));
        QList<AbstractButtonInfo*> built;
        // The first 15 entries are the named information fields; the stray one is last.
        for (RuntimeScreenButton* button : information.mid(0, 15))
            built.append(runtimeInfos->getRuntimeButtonInfo(button));
        for (RuntimeScreenButton* button : bars)
            built.append(barInfos->getBottomBarInfo(button));
        QCOMPARE(built.size(), 24);
        for (AbstractButtonInfo* info : built) {
            QVERIFY(info);
            QVERIFY(info->getPropertyInfo());
        }
        // Distinct pointers mean no two fields share a binding.
        QCOMPARE(QSet<AbstractButtonInfo*>(built.begin(), built.end()).size(), 24);
        // The bindings outlive nothing they point at.
        qDeleteAll(built);
    }
};

ES_TEST_DISPLAY(ButtonInfoTest)
#include "buttoninfotest.moc"
