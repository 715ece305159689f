#include "app/winDebug.h"

#include "core/modDebug.h"
#include "framework/app/Application.h"
#include "framework/app/WindowSingleton.h"
#include "framework/base/LiveObjects.h"
#include "framework/seams/Seams.h"
#include "framework/threads/Yield.h"
#include "framework/values/EndOfLine.h"

#include <QEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// The content size the controls' positions were laid out for.
constexpr int kContentWidth = 521;
constexpr int kContentHeight = 530;

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 20;
constexpr int kButtonTop = 490;

fw::WindowSingleton<winDebug>& theWindow()
{
    static fw::WindowSingleton<winDebug> window;
    return window;
}

void useTenPointFont(QWidget* control)
{
    QFont font = control->font();
    font.setPointSize(10);
    control->setFont(font);
}

QPushButton* makeButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    useTenPointFont(button);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

winDebug* winDebug::instance()
{
    return theWindow().instance([] { return new winDebug; },
                                [](winDebug& window) { window.Show(); });
}

bool winDebug::exists()
{
    return theWindow().existing() != nullptr;
}

winDebug::winDebug(QWidget* parent) : fw::Window(QStringLiteral("winDebug"), parent)
{
    setTitle(QStringLiteral("Debug"));
    // A developer window that stays until the program quits: it offers no close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);

    auto* content = new QWidget(this);
    setCentralWidget(content);
    content->installEventFilter(this);

    m_editField1 = new QPlainTextEdit(content);
    m_editField1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_editField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editField1->setTabChangesFocus(true);
    QPalette colours = m_editField1->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    m_editField1->setPalette(colours);
    useTenPointFont(m_editField1);

    m_pushButton1 = makeButton(QStringLiteral("Clear"), content);
    m_pushButton2 = makeButton(QStringLiteral("Quit"), content);
    m_pushButton3 = makeButton(QStringLiteral("Memory"), content);
    connect(m_pushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(m_pushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(m_pushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });

    setTabOrder(m_editField1, m_pushButton1);
    setTabOrder(m_pushButton1, m_pushButton2);
    setTabOrder(m_pushButton2, m_pushButton3);

    menuHandlers().bind(QStringLiteral("EditSelectAll"),
                        [this] { return _EditSelectAll_Action(); });

    content->setMinimumSize(64, 64);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(kContentWidth, kContentHeight);
    content->resize(kContentWidth, kContentHeight);
    layoutControls();
}

winDebug::~winDebug()
{
    // Destroyed without its Close event (Qt tearing down the windows): the log must not keep
    // a receiver that is gone.
    if (m_subscription) {
        modDebug::unSubscribe(this);
        m_subscription.reset();
    }
}

void winDebug::Event_Open()
{
    // The log keeps receivers by shared_ptr; Qt owns this window, so the log's reference must
    // not delete it. Close (or the destructor) takes the reference out again.
    m_subscription = std::shared_ptr<ifDebugReceiver>(static_cast<ifDebugReceiver*>(this),
                                                      [](ifDebugReceiver*) {});
    modDebug::subscribe(m_subscription);
}

void winDebug::Event_Close()
{
    modDebug::unSubscribe(this);
    m_subscription.reset();
}

bool winDebug::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        layoutControls();
    return fw::Window::eventFilter(watched, event);
}

void winDebug::layoutControls()
{
    const QWidget* content = centralWidget();
    if (content == nullptr)
        return;
    // The text area keeps all four edges' distances, so it grows with the window; the
    // buttons keep their distance to the lower right corner.
    const int dw = content->width() - kContentWidth;
    const int dh = content->height() - kContentHeight;
    m_editField1->setGeometry(20, 14, 481 + dw, 464 + dh);
    m_pushButton1->setGeometry(421 + dw, kButtonTop + dh, kButtonWidth, kButtonHeight);
    m_pushButton2->setGeometry(20 + dw, kButtonTop + dh, kButtonWidth, kButtonHeight);
    m_pushButton3->setGeometry(112 + dw, kButtonTop + dh, kButtonWidth, kButtonHeight);
}

void winDebug::handleMessage(const QString& message)
{
    // No buffer: what arrives while hidden is lost, also for when the window shows again.
    if (!isVisible())
        return;
    // Always at the very end, whatever the user had selected; the selection is given up.
    m_editField1->moveCursor(QTextCursor::End, QTextCursor::MoveAnchor);
    m_editField1->insertPlainText(message + fw::EndOfLine());
}

void winDebug::PushButton1_Action()
{
    m_editField1->setPlainText(QString());
}

void winDebug::PushButton2_Action()
{
    if (auto* app = fw::Application::registered())
        app->Quit(0);
}

void winDebug::PushButton3_Action()
{
    // One reading serves the whole report, so the per-object lines match the count even when
    // other threads make or free objects while the report yields.
    const std::vector<fw::LiveObjectInfo> objects = fw::LiveObjects::snapshot();
    const qint64 bytes = fw::LiveObjects::bytesInUse();
    modDebug::debug(memorySummaryLine(static_cast<int>(objects.size()), bytes));
    if (!fw::seams().keyDown(fw::AsyncKey::Option))
        return;
    for (const fw::LiveObjectInfo& object : objects) {
        modDebug::debug(objectLine(object.id, object.className, object.refCount));
        fw::yieldToOtherThreads();
    }
}

bool winDebug::_EditSelectAll_Action()
{
    m_editField1->selectAll();
    return false;
}

QString winDebug::memorySummaryLine(int objectCount, qint64 bytesInUse)
{
    // The pattern "*****0.00": the stars only pad, so the megabytes show with at least one
    // digit before the point and exactly two after it, no grouping, "MB" right after.
    const double megabytes = static_cast<double>(bytesInUse) / 1024.0 / 1024.0;
    return QString::number(objectCount) + QStringLiteral(" objects - ")
           + QString::number(megabytes, 'f', 2) + QStringLiteral("MB");
}

QString winDebug::objectLine(quint64 id, const QString& className, long refCount)
{
    return QStringLiteral("   ") + QString::number(id) + QStringLiteral(" >> ") + className
           + QStringLiteral(" >> ") + QString::number(refCount);
}
