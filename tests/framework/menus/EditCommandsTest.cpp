/*
 * Checks that the Edit menu follows the text control that has the focus. The fixture puts a line
 * edit, a plain text edit and a button in one active window, beside a menu bar with the six edit
 * items. Tests give one control the focus, then either ask which items come out enabled or choose
 * one and look at the control and the clipboard. The last test adds a router and an enabler, which
 * come before the control's own handling.
 */
#include "MenuTestSupport.h"
#include "framework/menus/MenuBar.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

using menutest::item;
using menutest::MenuFixture;

// enabledEditItems reports in this order and the tests compare whole lists, so the expected lists
// must keep to it.
const QStringList kEditItems = {"EditUndo",  "EditCut",   "EditCopy",
                                "EditPaste", "EditClear", "EditSelectAll"};

// A bar with the standard edit items as the program builds them: all but Select All off.
class EditCommandsTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        auto title = item("EditMenu", {}, false);
        bar.Append(title);
        for (const auto& name : kEditItems)
            title->Append(item(name, {}, name == "EditSelectAll"));
        // The layout makes the window the parent of the three controls, which were created without
        // one, so they are deleted along with it.
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(line);
        layout->addWidget(plain);
        layout->addWidget(button);
        window.resize(300, 200);
        window.show();
        QApplication::setActiveWindow(&window);
        // A widget can't hold the focus until its window is active, and activation may come late.
        // The wait gives up after ten seconds, and focus() then reports the failure.
        const QDeadlineTimer deadline(10000);
        while (QApplication::activeWindow() != &window && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Gives Paste something to work with; the tests that expect it enabled depend on this
        // text.
        QApplication::clipboard()->setText(QStringLiteral("clip"));
    }

    void focus(QWidget* widget)
    {
        widget->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), widget) << "the platform gave no focus";
    }

    QStringList enabledEditItems()
    {
        // Brings the enabled state up to date for the control now focused; without it the items
        // would still show the state from the setup.
        fw::MenuDispatch::prepare(bar);
        QStringList out;
        for (const auto& name : kEditItems) {
            if (bar.find(name)->Enabled())
                out << name;
        }
        return out;
    }

    // Returns whether something carried out the command. Tests call it without prepare on items
    // that began switched off.
    bool choose(const QString& name) { return fw::MenuDispatch::choose(*bar.find(name)); }

    fw::MenuBar bar;
    QWidget window;
    QLineEdit* line = new QLineEdit;
    QPlainTextEdit* plain = new QPlainTextEdit;
    QPushButton* button = new QPushButton(QStringLiteral("OK"));
};

TEST_F(EditCommandsTest, ItemsAreEnabledByWhatTheFocusedLineEditCanDo)
{
    struct Case {
        const char* label;
        std::function<void(QLineEdit&)> setUp;
        QStringList enabled;
    };
    // setSelection(1, 2) picks "el" out of "hello". Undo appears in just the typed case, because
    // setText clears the history and insert starts a new one.
    const Case cases[] = {
        {"no selection", [](QLineEdit&) {}, {"EditPaste", "EditSelectAll"}},
        {"selection",
         [](QLineEdit& e) { e.setSelection(1, 2); },
         {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}},
        {"typed",
         [](QLineEdit& e) { e.insert(QStringLiteral("x")); },
         {"EditUndo", "EditPaste", "EditSelectAll"}},
        {"read-only selection",
         [](QLineEdit& e) {
             e.setReadOnly(true);
             e.setSelection(1, 2);
         },
         {"EditCopy", "EditSelectAll"}},
        // A password is never handed out through Cut or Copy.
        {"password selection",
         [](QLineEdit& e) {
             e.setEchoMode(QLineEdit::Password);
             e.setSelection(1, 2);
         },
         {"EditPaste", "EditClear", "EditSelectAll"}},
    };
    focus(line);
    for (const Case& c : cases) {
        // Every case begins from an editable, unmasked "hello", since the one before may have
        // changed the mode. Setting the text also drops the old selection and undo steps.
        line->setReadOnly(false);
        line->setEchoMode(QLineEdit::Normal);
        line->setText(QStringLiteral("hello"));
        c.setUp(*line);
        EXPECT_EQ(enabledEditItems(), c.enabled) << c.label;
    }
}

TEST_F(EditCommandsTest, WithoutAFocusedTextControlOnlySelectAllIsEnabled)
{
    line->setText(QStringLiteral("hello"));
    // There is a selection that could be copied, but the line edit lacks the focus, so it must not
    // count.
    line->selectAll();
    focus(button);
    EXPECT_EQ(enabledEditItems(), QStringList{"EditSelectAll"});
    EXPECT_FALSE(choose("EditCopy"));
    // Select All stays enabled here, yet no focused text control takes it, so choosing it comes to
    // nothing.
    EXPECT_FALSE(choose("EditSelectAll"));
}

TEST_F(EditCommandsTest, ChosenItemsActOnTheFocusedLineEdit)
{
    line->setText(QStringLiteral("hello"));
    focus(line);

    // Three characters from position 1 are "ell", so cutting them leaves "ho".
    line->setSelection(1, 3);
    EXPECT_TRUE(choose("EditCut"));
    EXPECT_EQ(line->text(), "ho");
    EXPECT_EQ(QApplication::clipboard()->text(), "ell");

    EXPECT_TRUE(choose("EditUndo"));
    EXPECT_EQ(line->text(), "hello");

    EXPECT_TRUE(choose("EditSelectAll"));
    EXPECT_EQ(line->selectedText(), "hello");
    EXPECT_TRUE(choose("EditCopy"));
    EXPECT_EQ(QApplication::clipboard()->text(), "hello");

    line->setSelection(0, 1);
    EXPECT_TRUE(choose("EditClear"));
    EXPECT_EQ(line->text(), "ello");
    EXPECT_EQ(QApplication::clipboard()->text(), "hello") << "Clear leaves the clipboard alone";

    // The clipboard still holds "hello" from the copy, so pasting it before "ello" gives
    // "helloello".
    line->setCursorPosition(0);
    EXPECT_TRUE(choose("EditPaste"));
    EXPECT_EQ(line->text(), "helloello");
}

TEST_F(EditCommandsTest, ChosenItemsActOnTheFocusedPlainTextEdit)
{
    plain->setPlainText(QStringLiteral("one two"));
    focus(plain);
    // Freshly set text has neither a selection nor undo steps, which leaves Paste and Select All.
    EXPECT_EQ(enabledEditItems(), (QStringList{"EditPaste", "EditSelectAll"}));

    EXPECT_TRUE(choose("EditSelectAll"));
    EXPECT_TRUE(choose("EditCopy"));
    EXPECT_EQ(QApplication::clipboard()->text(), "one two");
    EXPECT_TRUE(choose("EditClear"));
    EXPECT_EQ(plain->toPlainText(), "");
    EXPECT_TRUE(choose("EditUndo"));
    EXPECT_EQ(plain->toPlainText(), "one two");
}

TEST_F(EditCommandsTest, AHandlerBoundToTheItemComesBeforeTheTextControl)
{
    line->setText(QStringLiteral("hello"));
    focus(line);
    // Returning true claims the item, so the line edit never sees Select All and its selection
    // stays empty.
    fw::MenuDispatch::setRouter([this](fw::MenuItem& chosen) {
        log << chosen.Name();
        return chosen.Name() == "EditSelectAll";
    });
    EXPECT_TRUE(choose("EditSelectAll"));
    EXPECT_EQ(line->selectedText(), "");
    EXPECT_EQ(log, QStringList{"EditSelectAll"});

    // An enabler may still switch an edit item off.
    fw::MenuDispatch::setEnabler([this] { bar.find("EditPaste")->setEnabled(false); });
    EXPECT_FALSE(choose("EditPaste"));
    EXPECT_EQ(line->text(), "hello");
}

} // namespace
