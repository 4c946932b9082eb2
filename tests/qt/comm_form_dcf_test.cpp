/*
 * Drives the interface settings dialog through the main form's menu handler, with a fake port
 * device and an in-memory settings file behind it. Each test sets the form's fields, queues the
 * user's actions, and opens the dialog, which blocks until those actions close it. What Ok took
 * over is then read from the form, the settings text and the fake device. The parameterised suites
 * cover text typed into the editable lists and the closing and reopening of the port around the
 * dialog.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "forms/qt_settings_dialog_factory.h"
#include "main/dialog_form_fixture.h"
#include "qt/modal_dialog.h"

namespace {

// Only COM3, COM5 and COM9 exist; COM5 is configured.
class CommFrmDCFTest : public DialogFormTest<QtSettingsDialogFactory> {
  protected:
    // The device is told about the whole range 1 to 255, so the rows of the port list do not
    // depend on the fake's defaults.
    CommFrmDCFTest() {
        for (int n = 1; n <= 255; ++n) {
            comm.SetPortMissing(n, n != 3 && n != 5 && n != 9);
        }
        form.ComPort1.Port = 5;
    }
    // The actions are queued first because the menu handler returns only after the dialog has
    // closed. A callback that leaves the dialog open would therefore hang the test.
    void Open(std::function<void(QDialog&)> user) {
        WhenModalShown(std::move(user));
        form.MenSchnittstelleClick();
    }
    // Collects the row texts in display order, so a comparison covers order and completeness at
    // once.
    static QStringList Rows(QComboBox& box) {
        QStringList rows;
        for (int i = 0; i < box.count(); ++i) {
            rows << box.itemText(i);
        }
        return rows;
    }
};

TEST_F(CommFrmDCFTest, GameportOpensOnItsPanelAndUntickingShowsTheSerialOne) {
    form.FUseGameport = true;
    form.FJoystickNr = 1;
    Open([&](QDialog& d) {
        auto& gameport = Control<QCheckBox>(d, "CBGameport");
        auto& serial = Control<QWidget>(d, "PanelSerial");
        auto& game = Control<QWidget>(d, "PanelGameport");
        EXPECT_TRUE(gameport.isChecked());
        EXPECT_TRUE(game.isVisible());
        EXPECT_FALSE(serial.isVisible());
        // The stored joystick number counts from 0 and the caption from 1, so 1 shows as "Joystick
        // 2".
        EXPECT_EQ(Control<QComboBox>(d, "CBJoyNr").currentText(), "Joystick 2");
        gameport.click();
        EXPECT_TRUE(serial.isVisible());
        EXPECT_FALSE(game.isVisible());
        EXPECT_TRUE(gameport.isVisible());  // above both panels
        EXPECT_TRUE(Control<QPushButton>(d, "Button1").isVisible());
        Control<QPushButton>(d, "Button1").click();
    });
    EXPECT_FALSE(form.FUseGameport);
    EXPECT_TRUE(form.ComPort1.Connected());  // the serial port started again
}

// COM4 is configured but missing, so it gets no row and the first one, COM3, is selected. Pressing
// Ok without touching the list then stores 3 in place of 4.
TEST_F(CommFrmDCFTest, AMissingConfiguredPortGivesWayToTheFirstListed) {
    form.ComPort1.Port = 4;
    Open([&](QDialog& d) {
        auto& ports = Control<QComboBox>(d, "CBSchnittstelle");
        EXPECT_EQ(Rows(ports), QStringList({"COM3", "COM5", "COM9"}));
        EXPECT_EQ(ports.currentText(), "COM3");
        Control<QPushButton>(d, "Button1").click();
    });
    EXPECT_EQ(form.ComPort1.Port, 3);
    EXPECT_NE(files.files[kDialogIni].find("Com_Port=3\n"), std::string::npos);
}

TEST_F(CommFrmDCFTest, OkTakesTheSerialPanelOver) {
    Open([&](QDialog& d) {
        EXPECT_FALSE(Control<QCheckBox>(d, "CBRTS").isChecked());  // RTS_Off
        EXPECT_EQ(Control<QComboBox>(d, "CBSchnittstelle").currentText(), "COM5");
        // Rows are counted from 0 over the existing ports only, so index 2 is COM9.
        Control<QComboBox>(d, "CBSchnittstelle").setCurrentIndex(2);
        Control<QCheckBox>(d, "CBRTS").click();
        Control<QCheckBox>(d, "CBDTR").click();
        Control<QComboBox>(d, "CBInput").setCurrentIndex(3);
        Control<QPushButton>(d, "Button1").click();
    });
    EXPECT_EQ(form.ComPort1.Port, 9);
    EXPECT_EQ(form.FRtsMode, RTS_On);
    EXPECT_TRUE(form.FDtrOn);
    EXPECT_EQ(form.FInputLine, 3);
    // RTS is stored as a number for its mode and not as a 0 or 1 flag: the ticked box gives
    // RTS_On, written as 2.
    EXPECT_NE(files.files[kDialogIni].find("Com_RTS_Set=2\n"), std::string::npos);
    // Ok also has to open the newly chosen port, not just remember it.
    EXPECT_TRUE(comm.IsOpen(9));
}

struct TypedCase {
    const char* name;
    const char* box;
    const char* typed;
    // A pointer to member lets one test body check either setting, as each case names the field it
    // expects to change.
    int32_t TMainForm::*setting;
    int32_t expected;  // the previous values are 2 and 1
};

class CommFrmDCFTypedTest : public CommFrmDCFTest,
                            public ::testing::WithParamInterface<TypedCase> {};

TEST_P(CommFrmDCFTypedTest, TypedTextSelectsARowOrKeepsThePreviousValue) {
    const TypedCase& c = GetParam();
    // Both settings start from a value that differs from what the matching cases select, so a kept
    // value and a taken one cannot be confused.
    form.FInputLine = 2;
    form.FJoystickNr = 1;
    Open([&](QDialog& d) {
        auto& box = Control<QComboBox>(d, c.box);
        ASSERT_NE(box.lineEdit(), nullptr);
        TypeOver(*box.lineEdit(), QString::fromLatin1(c.typed));
        Control<QPushButton>(d, "Button1").click();
    });
    EXPECT_EQ(form.*c.setting, c.expected);
}

// Case does not matter in a match: "cd" selects row 3. Text that matches no row, including empty
// text, leaves the old value. A bare "3" is not read as a joystick number, so 1 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommFrmDCFTypedTest,
    ::testing::Values(TypedCase{"InputRowName", "CBInput", "DSR", &TMainForm::FInputLine, 1},
                      TypedCase{"InputLowerCase", "CBInput", "cd", &TMainForm::FInputLine, 3},
                      TypedCase{"InputNoRow", "CBInput", "RTS", &TMainForm::FInputLine, 2},
                      TypedCase{"InputEmptied", "CBInput", "", &TMainForm::FInputLine, 2},
                      TypedCase{"JoystickRowName", "CBJoyNr", "Joystick 1", &TMainForm::FJoystickNr,
                                0},
                      TypedCase{"JoystickNoRow", "CBJoyNr", "3", &TMainForm::FJoystickNr, 1}),
    [](const auto& tp) { return std::string(tp.param.name); });

struct CloseCase {
    const char* name;
    bool ok;
};

class CommFrmDCFReconnectTest : public CommFrmDCFTest,
                                public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CommFrmDCFReconnectTest, ThePortIsClosedWhileOpenAndReopenedAfterwards) {
    // The dialog has to find the port open, otherwise the closed state seen inside it would prove
    // nothing.
    form.Reconnect();
    ASSERT_TRUE(comm.IsOpen(5));
    Open([&](QDialog& d) {
        EXPECT_FALSE(comm.IsOpen(5));
        // The port in use is offered like any other.
        EXPECT_EQ(Control<QComboBox>(d, "CBSchnittstelle").currentText(), "COM5");
        Control<QCheckBox>(d, "CBDTR").click();
        if (GetParam().ok) {
            Control<QPushButton>(d, "Button1").click();
        } else {
            d.close();
        }
    });
    EXPECT_TRUE(comm.IsOpen(5));
    EXPECT_EQ(form.FDtrOn, GetParam().ok);
    // The settings file is written on Ok only; closing by the title bar must leave the store empty
    // although the DTR box was clicked.
    EXPECT_EQ(files.files.empty(), !GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(AfterEitherWayOut, CommFrmDCFReconnectTest,
                         ::testing::Values(CloseCase{"Ok", true},
                                           CloseCase{"TitleBarClose", false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(CommFrmDCFTest, TheFormAsItsTableDrawsIt) {
    Open([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Schnittstellenauswahl");
        EXPECT_EQ(d.size(), QSize(361, 227));
        EXPECT_EQ(Control<QCheckBox>(d, "CBGameport").geometry(), QRect(24, 192, 97, 17));
        EXPECT_EQ(Control<QComboBox>(d, "CBSchnittstelle").geometry(), QRect(8, 16, 73, 21));
        EXPECT_FALSE(Control<QComboBox>(d, "CBSchnittstelle").isEditable());
        EXPECT_TRUE(Control<QComboBox>(d, "CBInput").isEditable());
        // Help texts keep their runs of blanks; the right column ends at x = 353.
        bool found = false;
        for (QLabel* label : d.findChildren<QLabel*>()) {
            if (label->text() == "Eingang CTS: Pin 8 /   5") {
                found = true;
                // Adding 1 turns the inclusive right edge into a width position: 353 leaves 8
                // pixels to the form's width of 361, the same margin as on the left.
                EXPECT_EQ(label->geometry().right() + 1, 353);
                EXPECT_EQ(label->y(), 112);
                EXPECT_TRUE(label->alignment().testFlag(Qt::AlignRight));
            }
        }
        EXPECT_TRUE(found);
        // A label narrower than its size hint would cut its text off, so this catches a wording or
        // font that has outgrown the fixed layout.
        for (QLabel* label : d.findChildren<QLabel*>()) {
            EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
        }
        d.close();
    });
}

}  // namespace
