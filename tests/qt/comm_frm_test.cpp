/*
 * Tests the port component's own settings dialog by opening it with SettingsDialog() on a fake
 * device. The callback queued beforehand checks the rows, changes some and presses a button, and
 * that button decides the result of the call. Afterwards the port's properties show whether the
 * choice was taken over or dropped.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "comms/com_port_fixture.h"
#include "comms/qt/qt_comm_form_factory.h"
#include "qt/modal_dialog.h"

namespace {

QStringList Rows(QComboBox& box) {
    QStringList rows;
    for (int i = 0; i < box.count(); ++i) {
        rows << box.itemText(i);
    }
    return rows;
}

// The port's own settings dialog on a fake device where only COM2 and COM4 exist.
class CommFrmTest : public ComPortFixture {
  protected:
    // Port, speed and flow control are set to values other than the first row, so the dialog must
    // read them from the port to show them selected.
    void SetUp() override {
        for (int n = 1; n <= 255; ++n) {
            device.SetPortMissing(n, n != 2 && n != 4);
        }
        dialogPort.Port = 4;
        dialogPort.BaudRate = br9600;
        dialogPort.FlowControl = fcRtsCts;
    }
    QtCommFormFactory forms;
    // Declared after the form factory because it keeps a pointer to it, and members are destroyed
    // in reverse order.
    TComPort dialogPort{ComPortServices{device, handOver, reporter, priority, &forms}};
};

TEST_F(CommFrmTest, ShowsTheFixedListsAndTakesTheChoiceOnOk) {
    WhenModalShown([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Communication Settings");
        EXPECT_EQ(d.size(), QSize(234, 216));
        EXPECT_EQ(Rows(Control<QComboBox>(d, "ComboBox1")), QStringList({"COM2", "COM4"}));
        EXPECT_EQ(Control<QComboBox>(d, "ComboBox1").currentText(), "COM4");
        EXPECT_EQ(Rows(Control<QComboBox>(d, "ComboBox2")),
                  QStringList({"110", "300", "600", "1200", "2400", "4800", "9600", "14400",
                               "19200", "38400", "56000", "57600", "115200"}));
        EXPECT_EQ(Control<QComboBox>(d, "ComboBox2").currentText(), "9600");
        EXPECT_EQ(Rows(Control<QComboBox>(d, "ComboBox3")), QStringList({"1", "1.5", "2"}));
        EXPECT_EQ(Rows(Control<QComboBox>(d, "ComboBox4")), QStringList({"5", "6", "7", "8"}));
        EXPECT_EQ(Control<QComboBox>(d, "ComboBox4").currentText(), "8");
        EXPECT_EQ(Rows(Control<QComboBox>(d, "ComboBox5")),
                  QStringList({"None", "Odd", "Even", "Mark", "Space"}));
        EXPECT_EQ(Rows(Control<QComboBox>(d, "ComboBox6")),
                  QStringList({"None", "RTS-CTS", "XOn - Xoff"}));
        EXPECT_EQ(Control<QComboBox>(d, "ComboBox6").currentText(), "RTS-CTS");
        Control<QComboBox>(d, "ComboBox1").setCurrentIndex(0);
        // The enumerator is used as the row index, so the order of the baud rates in the list must
        // stay that of the enumeration.
        Control<QComboBox>(d, "ComboBox2").setCurrentIndex(br115200);
        // Index 2 in the rows 5, 6, 7, 8 is 7 data bits, which replaces the 8 shown before.
        Control<QComboBox>(d, "ComboBox4").setCurrentIndex(2);
        Control<QPushButton>(d, "Button1").click();
    });
    EXPECT_TRUE(dialogPort.SettingsDialog());
    EXPECT_EQ(dialogPort.Port, 2);
    EXPECT_EQ(dialogPort.BaudRate, br115200);
    EXPECT_EQ(dialogPort.DataBits(), 7);
}

TEST_F(CommFrmTest, CancelChangesNothing) {
    WhenModalShown([](QDialog& d) {
        Control<QComboBox>(d, "ComboBox1").setCurrentIndex(0);
        Control<QComboBox>(d, "ComboBox2").setCurrentIndex(0);
        Control<QPushButton>(d, "Button2").click();
    });
    // The result is false on cancel, so a caller can tell that nothing needs to be applied.
    EXPECT_FALSE(dialogPort.SettingsDialog());
    EXPECT_EQ(dialogPort.Port, 4);
    EXPECT_EQ(dialogPort.BaudRate, br9600);
}

}  // namespace
