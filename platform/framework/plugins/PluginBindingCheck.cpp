/*
 * Compares what the program requires of its plug-ins with what the loader and its registry hold,
 * so the bundles must be loaded first. For each requirement the bundle record is looked at before
 * its members, and a bundle that fails there is reported once and its members are skipped. The
 * collected sentences decide the outcome: an empty list lets the program start, anything else
 * becomes one Stop alert.
 */
#include "framework/plugins/PluginBindingCheck.h"

#include "framework/plugins/PluginLoader.h"
#include "framework/plugins/PluginRegistry.h"

#include <QDir>

namespace fw {

PluginBindingCheck::PluginBindingCheck(const PluginLoader& loader) : m_loader(loader) {}

QStringList PluginBindingCheck::problems(const QList<PluginRequirement>& requirements) const
{
    const PluginRegistry& registry = m_loader.registry();
    QStringList found;
    // An empty text counts as no problem, so the result of classChainProblem can be passed in
    // unchecked. Repeats are dropped: five members of one class that yield the same chain problem
    // give one line, placed where the first of them stood.
    const auto add = [&found](const QString& problem) {
        if (!problem.isEmpty() && !found.contains(problem))
            found << problem;
    };

    for (const auto& requirement : requirements) {
        const PluginBundleRecord* bundle = m_loader.findBundle(requirement.bundleName);
        if (bundle == nullptr) {
            add(QStringLiteral("The plug-in bundle '%1' was not found in the folder '%2'.")
                    .arg(requirement.bundleName, QDir::toNativeSeparators(m_loader.folder())));
            continue;
        }
        // A bundle that registered nothing would make every one of its members a line of its
        // own; its own error says why at once.
        if (!bundle->loaded || bundle->classCount == 0) {
            add(QStringLiteral("The plug-in bundle '%1' could not be used. %2")
                    .arg(requirement.bundleName, bundle->errors.join(QLatin1Char(' '))));
            continue;
        }
        for (const auto& declaration : requirement.declarations) {
            const PluginMember member = registry.bindMember(declaration);
            if (!member.isBound())
                add(PluginMember::notFoundText(declaration));
            else
                add(registry.classChainProblem(member.className()));
        }
    }
    return found;
}

MessageDialogRequest PluginBindingCheck::failureAlert(const QStringList& problems)
{
    MessageDialogRequest request;
    request.icon = MessageIcon::Stop;
    request.message =
        QStringLiteral("The program cannot start because a plug-in is missing or incomplete.");
    request.explanation =
        problems.join(QLatin1Char('\n'))
        + QStringLiteral("\n\nInstall the program again to restore its plug-ins.");
    return request;
}

bool PluginBindingCheck::verifyBindings(const QList<PluginRequirement>& requirements) const
{
    const QStringList found = problems(requirements);
    if (found.isEmpty())
        return true;
    seams().messageDialog(failureAlert(found));
    return false;
}

} // namespace fw
