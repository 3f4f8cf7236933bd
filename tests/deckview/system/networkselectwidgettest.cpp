/*
 * Checks the widget that offers network interfaces to choose from. Its combo box lists the
 * readable names of the interfaces that are up, in interface order. Pressing its button emits the
 * chosen name once, replaces the list with the loading message and hides the widget.
 */
#include "testregistry.h"

#include "system/networkselectwidget.h"

#include <QComboBox>
#include <QLabel>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class NetworkSelectWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    // Only interfaces that are up are offered, by their readable names.
    void offersInterfacesThatAreUp()
    {
        NetworkSelectWidget widget;
        auto* choices = widget.findChild<QComboBox*>(QStringLiteral("comboBox"));
        QVERIFY(choices);
        QStringList up;
        // The list is built in allInterfaces order, so the comparison checks the order of the
        // items as well as which items are there.
        for (const QNetworkInterface& network : QNetworkInterface::allInterfaces()) {
            if (network.flags().testFlag(QNetworkInterface::IsUp))
                up << network.humanReadableName();
        }
        QStringList offered;
        for (int i = 0; i < choices->count(); ++i)
            offered << choices->itemText(i);
        QCOMPARE(offered, up);
    }

    void confirmNamesTheChoiceAndShowsLoading()
    {
        NetworkSelectWidget widget;
        widget.setLoadingMessage(QStringLiteral("Starting..."));
        widget.show();
        auto* choices = widget.findChild<QComboBox*>(QStringLiteral("comboBox"));
        // No real interface has this name, so the emitted name can only come from the current
        // selection and not from the system.
        choices->addItem(QStringLiteral("eth-test"));
        choices->setCurrentIndex(choices->count() - 1);
        QSignalSpy named(&widget, &NetworkSelectWidget::networkName);
        QTest::mouseClick(widget.findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
        QCOMPARE(named.count(), 1);
        QCOMPARE(named.at(0).at(0).toString(), QStringLiteral("eth-test"));
        QCOMPARE(widget.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Starting..."));
        QVERIFY(choices->isHidden());
        // The widget was shown before the click, so this proves that the press itself hid it.
        QVERIFY(!widget.isVisible());
        QCOMPARE(widget.windowTitle(), QStringLiteral("Korvane Tessera Series"));
    }
};

ES_TEST_DISPLAY(NetworkSelectWidgetTest)
#include "networkselectwidgettest.moc"
