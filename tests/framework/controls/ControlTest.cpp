/*
 * Records the order in which controls and their window run Event_Open, by letting each append its
 * name to the shared list g_opened. Each test clears that list first, builds a small widget tree,
 * then opens it through ensureOpened or by showing a plain host widget. The recorded names are
 * compared with the expected order, and a second showing checks that the list has not grown.
 */
#include "framework/controls/Control.h"

#include "framework/app/Window.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QStringList g_opened;

class NamedControl : public QWidget, public fw::Control {
public:
    NamedControl(const QString& name, QWidget* parent) : QWidget(parent), fw::Control(this)
    {
        setObjectName(name);
    }

protected:
    void Event_Open() override { g_opened << objectName(); }
};

class RecordingWindow : public fw::Window {
public:
    RecordingWindow() : fw::Window(QStringLiteral("RecordingWindow")) {}

protected:
    void Event_Open() override { g_opened << QStringLiteral("window"); }
};

} // namespace

TEST(Control, InnerControlsOpenBeforeTheirContainerAndAllBeforeTheWindow)
{
    g_opened.clear();
    auto* window = new RecordingWindow;
    auto* container = new NamedControl(QStringLiteral("container"), window);
    new NamedControl(QStringLiteral("inner"), container);
    new NamedControl(QStringLiteral("sibling"), window);

    // Nesting decides the order, not creation: "container" is built before "inner" but opens after
    // it, while the siblings open as created.
    window->ensureOpened();
    EXPECT_EQ(g_opened, (QStringList{"inner", "container", "sibling", "window"}));
    // Showing later opens nothing twice.
    window->show();
    EXPECT_EQ(g_opened.size(), 4);
    window->Close();
}

TEST(Control, AControlOutsideAFrameworkWindowOpensWhenFirstShown)
{
    g_opened.clear();
    QWidget host;
    auto* container = new NamedControl(QStringLiteral("container"), &host);
    new NamedControl(QStringLiteral("inner"), container);
    EXPECT_TRUE(g_opened.isEmpty());
    host.show();
    EXPECT_EQ(g_opened, (QStringList{"inner", "container"}));
    host.hide();
    host.show();
    EXPECT_EQ(g_opened.size(), 2);
}
