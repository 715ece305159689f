/*
 * Guards calls through a member: boundRoutine throws a RuntimeException with the notFoundText
 * wording when the routine is null, so call never jumps through a null pointer, even for a
 * default-constructed member.
 */
#include "framework/plugins/PluginMember.h"

#include "framework/base/UnhandledException.h"

namespace fw {

PluginMember::PluginMember(QString declarationText, QString owner, QvFunction entry)
    : m_declaration(std::move(declarationText)), m_className(std::move(owner)), m_routine(entry)
{
}

QString PluginMember::notFoundText(const QString& declaration)
{
    return QStringLiteral("The plug-in member '%1' could not be found.").arg(declaration);
}

QvFunction PluginMember::boundRoutine() const
{
    if (m_routine == nullptr)
        throw RuntimeException(notFoundText(m_declaration));
    return m_routine;
}

} // namespace fw
