/*
 * Tests the traffic monitor widget by emitting batches of sentences and status codes from a real
 * forwarding controller and reading the table cells back. The table sits on a test main screen,
 * and its settings come from the process-wide communication-information singleton. The singleton
 * is zeroed before and after every test. Two spies on the serializable emitter record what the
 * widget sends: single assignments and whole-object sends. The helpers at the bottom find the
 * widget's inner grid, buttons and label by object name, so the tests depend on those names.
 */
#include "testmainscreen.h"
#include "testregistry.h"

#include "settings/escommunicationinformation.h"
#include "settings/esdataclass.h"
#include "settings/serializableclass.h"
#include "nmea/signalemitter.h"
#include "system/communicationforwardingcontroller.h"
#include "widgets/auxstatesdisplayingwidget.h"
#include "widgets/communicationinformationtable.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {
// The settings object is a process-wide singleton, so every test reads and writes the same
// instance through this accessor.
ESCommunicationInformation* information()
{
    return ESDataClass::instance()->getCommunicationInformation();
}

// Zeroes every field the table reacts to. Later tests can then rely on the header format (0),
// output direction (0), channel 0 and reporting off.
void resetInformation()
{
    information()->setCommsInfoOn(0);
    information()->setChannelNumber(0);
    information()->setDataDirection(0);
    information()->setDataFormat(0);
    information()->setAuxStates(0);
}

// Builds texts prefix+from through prefix+(from+count-1). For example, ("H", 0, 40) gives H0..H39.
QStringList numbered(const QString& prefix, int from, int count)
{
    QStringList texts;
    for (int i = from; i < from + count; ++i)
        texts.append(prefix + QString::number(i));
    return texts;
}
} // namespace

// The traffic monitor: filling and scrolling in both formats, the pinned
// sentence type, the status colours, switching the reporting on and off,
// and a flood that the fixed set of cells absorbs.
class CommunicationInformationTableTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The singleton keeps values across tests, so it is reset before the table is built.
        resetInformation();
        m_screen = std::make_unique<TestMainScreen>();
        // The table is parented to the screen, so destroying m_screen in cleanup also deletes the
        // table. m_table is therefore never deleted directly.
        m_table = new CommunicationInformationTable(m_screen.get());
        m_table->move(200, 50);
        m_table->setComsForwardingController(&m_controller);
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
        // The spies are created only after the first show, so the send caused by showing the table
        // at start-up is not counted. reportingFollowsVisibility relies on this when it expects
        // exactly one whole-object send.
        m_sent = std::make_unique<QSignalSpy>(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        m_sentWhole = std::make_unique<QSignalSpy>(SerializableClass::emitter(),
                                                   &SignalEmitter::signalSerializedSetupAndDestinationSfis);
    }
    void cleanup()
    {
        // The spies are dropped before the screen, so the sends caused by tearing down the table
        // are not recorded into a spy that is no longer checked.
        m_sent.reset();
        m_sentWhole.reset();
        m_screen.reset();
        // Runs again after the screen is gone, so the next test starts from zero whatever the
        // table wrote while hiding.
        resetInformation();
    }

    void headerFormatFillsThenScrolls()
    {
        // The header format lays out 10 rows by 4 columns, 40 cells filled row by row: H0 lands at
        // (0,0) and H39 at (9,3).
        QCOMPARE(grid()->columnCount(), 4);
        QCOMPARE(title(), QString("CU NMEA 1 output message headers:"));
        feed(numbered("H", 0, 40));
        QCOMPARE(text(0, 0), QString("H0"));
        QCOMPARE(text(9, 3), QString("H39"));
        // The 41st header scrolls a whole row. Row 0 now starts with H4, H39 moves up to (8,3),
        // H40 starts the emptied last row, and (9,1) is empty rather than missing.
        feed({ "H40" });
        QCOMPARE(text(9, 0), QString("H40"));
        QCOMPARE(text(0, 0), QString("H4"));
        QCOMPARE(text(8, 3), QString("H39"));
        QCOMPARE(text(9, 1), QString());
    }

    void fullFormatScrollsAtTheEleventh()
    {
        // Switching the format through the settings object alone is enough to rebuild the grid as
        // one column of ten rows.
        information()->setDataFormat(1);
        QCOMPARE(grid()->columnCount(), 1);
        QCOMPARE(grid()->rowCount(), 10);
        QCOMPARE(formatButton()->text(), QString("Full messages"));
        QCOMPARE(title(), QString("CU NMEA 1 output messages:"));
        feed(numbered("$GPGGA,", 0, 10));
        QCOMPARE(text(9, 0), QString("$GPGGA,9"));
        // In full format each sentence fills one row, so the eleventh drops $GPGGA,0 and moves
        // every row up by one.
        feed({ "$GPGGA,10" });
        QCOMPARE(text(0, 0), QString("$GPGGA,1"));
        QCOMPARE(text(9, 0), QString("$GPGGA,10"));
    }

    void statusColours_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QColor>("colour");
        // Codes 0, 1 and 2 each have their own foreground colour.
        QTest::newRow("0") << 0 << QColor(0, 255, 0);
        QTest::newRow("1") << 1 << QColor(0, 0, 255);
        QTest::newRow("2") << 2 << QColor(255, 69, 0);
        QTest::newRow("3") << 3 << QColor(215, 215, 0);
        // Code 9 expects the same colour as code 3, so a code past those listed gets no separate
        // colour.
        QTest::newRow("9") << 9 << QColor(215, 215, 0);
    }
    void statusColours()
    {
        QFETCH(int, status);
        QFETCH(QColor, colour);
        // The texts and codes are paired by index: the first sentence gets the tested code and the
        // second gets code 0.
        emit m_controller.comsInformationReceived({ "$SDDPT", "$SDDBT" }, { status, 0 });
        QCOMPARE(grid()->item(0, 0)->foreground().color(), colour);
        QCOMPARE(grid()->item(0, 1)->foreground().color(), QColor(0, 255, 0));
        // Colours move up with their texts.
        feed(numbered("X", 0, 40));
        // After 40 more lines, (0,0) holds a text fed with code 0. Its colour must be re-applied
        // with the text, not left on the cell.
        QCOMPARE(grid()->item(0, 0)->foreground().color(), QColor(0, 255, 0));
    }

    // A tapped header is followed: full sentences, the header pinned in the
    // top row and refreshed by every later sentence that contains it.
    void trackingASentenceType()
    {
        feed({ "$GPGGA", "$SDDPT", "$GPVTG" });
        // In header format the three headers sit at (0,0), (0,1) and (0,2), so the centre of (0,1)
        // is the $SDDPT cell.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, 1));
        QVERIFY(m_table->isTypeTracking());
        QCOMPARE(m_table->typeFilter(), QString("$SDDPT"));
        QCOMPARE(grid()->columnCount(), 1);
        // Tracking forces the full format, both in the table and in the shared settings, and sends
        // that change as a single assignment.
        QCOMPARE(information()->getDataFormat(), 1);
        QVERIFY(sentSingle("DataFormat=1"));
        // Until a matching sentence arrives, the pinned row shows the tracked header with a
        // trailing ellipsis.
        QCOMPARE(text(0, 0), QString("$SDDPT..."));
        feed({ "$SDDPT,12.5,0.5", "$GPGGA,1" });
        QCOMPARE(text(0, 0), QString("$SDDPT,12.5,0.5"));
        // A matching sentence both refreshes the pinned row and enters the scrolling rows like any
        // other line.
        QCOMPARE(text(1, 0), QString("$SDDPT,12.5,0.5"));
        // The pinned row never scrolls; the other nine do.
        feed(numbered("$GPGGA,", 2, 8));
        QCOMPARE(text(9, 0), QString("$GPGGA,9"));
        // Rows 1 to 9 scroll among themselves. Once they are full, each new sentence drops the
        // oldest, so after $GPGGA,10 the oldest left in row 1 is $GPGGA,2.
        feed({ "$GPGGA,10" });
        QCOMPARE(text(0, 0), QString("$SDDPT,12.5,0.5"));
        QCOMPARE(text(1, 0), QString("$GPGGA,2"));
        QCOMPARE(text(9, 0), QString("$GPGGA,10"));
        WidgetTest::grabTo(m_screen.get(), "traffic_table_tracking");

        // Tapping the pinned row ends tracking.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, 0));
        QVERIFY(!m_table->isTypeTracking());
        // Row 3 holds $GPGGA,4 here, so tapping it tracks the $GPGGA type, and that sentence is
        // copied into the pinned row at once.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(3, 0));
        QVERIFY(m_table->isTypeTracking());
        QCOMPARE(m_table->typeFilter(), QString("$GPGGA"));
        QCOMPARE(text(0, 0), text(3, 0));
        // Going back to the header format through the button also ends tracking.
        WidgetTest::touch(formatButton());
        QCOMPARE(information()->getDataFormat(), 0);
        QVERIFY(!m_table->isTypeTracking());
        QCOMPARE(grid()->columnCount(), 4);
    }

    void directionButtonSendsTheDirection()
    {
        // Each touch writes the new direction into the settings, sends it, and renames both the
        // button and the title.
        WidgetTest::touch(directionButton());
        QCOMPARE(information()->getDataDirection(), 1);
        QVERIFY(sentSingle("DataDirection=1"));
        QCOMPARE(directionButton()->text(), QString("Input"));
        QCOMPARE(title(), QString("CU NMEA 1 input message headers:"));
        // Channel 3 is the fourth port name, "UDP". Changing it through the table sends the
        // assignment, while the title follows the settings either way.
        m_table->changeSourceChannel(3);
        QVERIFY(sentSingle("ChannelNumber=3"));
        QCOMPARE(title(), QString("UDP input message headers:"));
        // A channel past the seven port names (indices 0..6) shows "N/A" in the title.
        information()->setChannelNumber(9);
        QCOMPARE(title(), QString("N/A input message headers:"));
        QCOMPARE(m_table->getPortNames(),
                 QStringList({ "CU NMEA 1", "CU NMEA 2", "CU NMEA 3", "UDP", "N/A", "N/A", "N/A" }));
    }

    // Showing starts the reporting (the whole object, only if it was off);
    // hiding stops it; someone else stopping it while shown is answered.
    void reportingFollowsVisibility()
    {
        // init showed the table, and showing it turned reporting on.
        QCOMPARE(information()->getCommsInfoOn(), 1);
        m_table->hide();
        QCOMPARE(information()->getCommsInfoOn(), 0);
        QVERIFY(sentSingle("CommsInfoOn=0"));
        feed({ "$SDDPT" });
        // While hidden, arriving sentences are not put into the table.
        QCOMPARE(text(0, 0), QString());
        m_table->show();
        // Reporting was off, so showing sends the whole object with CommsInfoOn=1, not a single
        // assignment.
        QCOMPARE(m_sentWhole->count(), 1);
        QVERIFY(m_sentWhole->last().at(0).toString().contains("CommsInfoOn=1"));
        m_table->hide();
        // Reporting is already on when the table shows again, so no second whole-object send
        // follows.
        information()->setCommsInfoOn(1);
        m_table->show();
        QCOMPARE(m_sentWhole->count(), 1);

        QTest::ignoreMessage(QtDebugMsg, "Turning on again!!!!!");
        // Turning reporting off from outside while the table is visible is undone at once, with a
        // debug message and another whole-object send.
        information()->setCommsInfoOn(0);
        QCOMPARE(information()->getCommsInfoOn(), 1);
        QCOMPARE(m_sentWhole->count(), 2);
    }

    // Ten thousand sentences, in one batch and one by one: the same forty
    // cells show the newest forty, nothing is created or dropped on the way.
    void floodOfTenThousandLines()
    {
        QList<QTableWidgetItem*> cells;
        // The 40 cell pointers are kept, to prove later that the flood reuses the same items
        // instead of creating new ones.
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 4; ++column)
                cells.append(grid()->item(row, column));
        const QStringList flood = numbered("$SDDPT,", 0, 10000);
        QList<int> codes;
        for (int i = 0; i < flood.size(); ++i)
            codes.append(i % 4);
        // In one batch only the last 40 of 10000 lines stay visible: $SDDPT,9960 at (0,0) through
        // $SDDPT,9999 at (9,3). The codes cycle 0..3.
        emit m_controller.comsInformationReceived(flood, codes);
        QCOMPARE(text(9, 3), QString("$SDDPT,9999"));
        QCOMPARE(text(0, 0), QString("$SDDPT,9960"));
        // The same flood, one sentence per emission, must end in the same layout as the single
        // batch.
        for (const QString& line : numbered("$GPGGA,", 0, 10000))
            emit m_controller.comsInformationReceived({ line }, { 0 });
        QCOMPARE(text(9, 3), QString("$GPGGA,9999"));
        QCOMPARE(text(0, 0), QString("$GPGGA,9960"));
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 4; ++column)
                QCOMPARE(grid()->item(row, column), cells.at(row * 4 + column));
        QCOMPARE(grid()->rowCount(), 10);
        WidgetTest::grabTo(m_screen.get(), "traffic_table_flood");
        // In full format only the last ten lines of the batch stay, and the grid still has ten
        // rows.
        information()->setDataFormat(1);
        emit m_controller.comsInformationReceived(flood, codes);
        QCOMPARE(text(9, 0), QString("$SDDPT,9999"));
        QCOMPARE(grid()->rowCount(), 10);
        WidgetTest::grabTo(m_screen.get(), "traffic_table_flood_full");
    }

    void auxLamps_data()
    {
        QTest::addColumn<int>("states");
        QTest::addColumn<QList<bool>>("lit");
        // The states value is read as bits, lamp n showing bit n. 5 is binary 0101, lighting lamps
        // 0 and 2, and 8 is binary 1000, lighting lamp 3 only.
        QTest::newRow("5") << 5 << QList<bool>({ true, false, true, false });
        QTest::newRow("8") << 8 << QList<bool>({ false, false, false, true });
    }
    void auxLamps()
    {
        auto* aux = new AuxStatesDisplayingWidget(m_screen.get());
        m_table->move(20, 50);
        aux->move(460, 50);
        aux->show();
        const QImage on = QPixmap(":/Resources/led_on").toImage();
        const QImage off = QPixmap(":/Resources/led_off").toImage();
        QVERIFY(!on.isNull() && !off.isNull());
        // Before any state is set in this test, the first lamp is expected to show the lit image.
        QCOMPARE(aux->lamp(0)->pixmap(Qt::ReturnByValue).toImage(), on);
        QFETCH(int, states);
        QFETCH(QList<bool>, lit);
        information()->setAuxStates(states);
        for (int bit = 0; bit < 4; ++bit)
            QCOMPARE(aux->lamp(bit)->pixmap(Qt::ReturnByValue).toImage(), lit.at(bit) ? on : off);
        WidgetTest::grabTo(m_screen.get(), QStringLiteral("aux_states_") + QTest::currentDataTag());
    }

private:
    // The grid and controls are found by object name. They are looked up again on every call, so
    // they follow any rebuild of the table.
    QTableWidget* grid() const { return m_table->findChild<QTableWidget*>("tableWidget"); }
    QPushButton* directionButton() const { return m_table->findChild<QPushButton*>("pushButton"); }
    QPushButton* formatButton() const { return m_table->findChild<QPushButton*>("pushButton_2"); }
    QString title() const { return m_table->findChild<QLabel*>("label")->text(); }
    QString text(int row, int column) const
    {
        const QTableWidgetItem* item = grid()->item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }
    QPoint cellCentre(int row, int column) const
    {
        return grid()->visualItemRect(grid()->item(row, column)).center();
    }
    // Feeds texts with status code 0 for each, which is the case the colour checks treat as the
    // default.
    void feed(const QStringList& texts)
    {
        QList<int> codes;
        for (int i = 0; i < texts.size(); ++i)
            codes.append(0);
        emit m_controller.comsInformationReceived(texts, codes);
    }
    bool sentSingle(const QString& ending) const
    {
        // Searches every string sent so far, so an earlier emission ending in the same assignment
        // also counts.
        for (const QList<QVariant>& call : *m_sent)
            if (call.at(0).toString().endsWith(ending))
                return true;
        return false;
    }

    CommunicationForwardingController m_controller;
    std::unique_ptr<TestMainScreen> m_screen;
    CommunicationInformationTable* m_table = nullptr;
    std::unique_ptr<QSignalSpy> m_sent;
    std::unique_ptr<QSignalSpy> m_sentWhole;
};

ES_TEST_DISPLAY(CommunicationInformationTableTest)
#include "communicationinformationtabletest.moc"
