#pragma once
// A receiver of diagnostic lines (the diagnostics window). Lines arrive exactly as they were
// logged, one call per line, on whichever cooperative thread logged them.

#include <QString>

class ifDebugReceiver {
public:
    virtual ~ifDebugReceiver() = default;
    virtual void handleMessage(const QString& message) = 0;
};
