// Every input the settings-file fuzzer starts from or once crashed on is read here in the
// normal test run, so a fault found by fuzzing stays found.

#include "core/rcXMLDictionary.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QStringList inputsIn(const QString& folder)
{
    QStringList paths;
    const QDir dir(QStringLiteral(QV_SETTINGS_CORPUS) + QLatin1Char('/') + folder);
    for (const QString& name : dir.entryList(QDir::Files))
        paths << dir.filePath(name);
    return paths;
}

} // namespace

TEST(SettingsCorpus, EveryFuzzInputIsReadOrRefusedAndWhatIsReadWritesBack)
{
    const QStringList paths = inputsIn("corpus") + inputsIn("regressions");
    ASSERT_FALSE(inputsIn("corpus").isEmpty());
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        fw::Dictionary d;
        if (!rcXMLDictionary::LoadXML(d, file.readAll()))
            continue;
        // Whatever was read writes back in a form that reads again. (The plist form adds a
        // nesting level, so an input at the nesting limit need not read back in it.)
        fw::Dictionary again;
        EXPECT_TRUE(rcXMLDictionary::LoadXML(again, rcXMLDictionary::ExportXMLString(d, false)));
        EXPECT_FALSE(rcXMLDictionary::ExportXMLString(d, true).isEmpty());
    }
}
