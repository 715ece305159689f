#pragma once
// Stands in for the beep and the message dialog while it lives, and records what the user
// would have seen and heard, in order.

#include "framework/seams/Seams.h"

#include <QStringList>
#include <vector>

class AlertSink {
public:
    AlertSink()
    {
        m_guard->beep = [this] { events << QStringLiteral("beep"); };
        m_guard->messageDialog = [this](const fw::MessageDialogRequest& request) {
            events << QStringLiteral("dialog");
            dialogs.push_back(request);
            return 0;
        };
    }

    QStringList explanations() const
    {
        QStringList texts;
        for (const auto& d : dialogs)
            texts << d.explanation;
        return texts;
    }

    QStringList events; // "beep" and "dialog" in the order they came
    std::vector<fw::MessageDialogRequest> dialogs;

private:
    fw::SeamOverride m_guard;
};
