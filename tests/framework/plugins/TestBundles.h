#pragma once
// The test bundles built beside these tests, and a throw-away Plugins folder to put copies
// of them (and things that are not bundles) in.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testbundles {

inline const QString kSample = QStringLiteral(QV_SAMPLE_BUNDLE);
inline const QString kVersion = QStringLiteral(QV_VERSION_BUNDLE);
inline const QString kNoEntry = QStringLiteral(QV_NOENTRY_BUNDLE);

class Folder {
public:
    QString path() const { return m_dir.path(); }
    // Copies a built bundle in under the given file name; false when the copy failed.
    bool addCopy(const QString& builtBundle, const QString& fileName) const;
    bool addFile(const QString& fileName, const QByteArray& contents) const;

private:
    QTemporaryDir m_dir;
};

} // namespace testbundles
