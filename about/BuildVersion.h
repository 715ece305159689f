#pragma once
// The version the build was made as, the project's version ("0.1.0"): shown by the about box,
// handed to the updater to compare with the feed's, and answered by App::ShortVersion. Only
// BuildVersion.cpp is compiled with it. Any thread.

#include <QString>

QString buildShortVersion();
