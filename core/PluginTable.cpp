#include "core/PluginTable.h"

#include "framework/plugins/PluginBindingCheck.h"
#include "framework/plugins/PluginLoader.h"
#include "framework/plugins/PluginRegistry.h"

#include <memory>

namespace PluginTable {

QList<fw::PluginRequirement> requirements()
{
    // In table order. The comparer's members are the comparison of every render, with the
    // pages laid over the difference in the same pass (and the page drawn last greyed in it); the grey effect is what the render
    // threads turn pages grey with, at the size they are compared at. The blend and invert effects are bound with the rest
    // though the comparison no longer calls them, so a broken image-effects bundle still
    // shows at start-up.
    return {
        {QStringLiteral("comparer"),
         {QStringLiteral("ImageComparer.__init"), QStringLiteral("ImageComparer.__exit"),
          QStringLiteral("ImageComparer.Compare(p1 as Picture, p2 as Picture, diffColor as "
                         "Color, tolerance as Integer, ByRef changedPixelCount as Integer, "
                         "ByRef difference as Integer) as Picture"),
          QStringLiteral("ImageComparer.Compare(p1 as Picture, p2 as Picture) as Boolean"),
          QStringLiteral("ImageComparer.CompareOverlaid(p1 as Picture, p2 as Picture, diffColor "
                         "as Color, tolerance as Integer, ByRef changedPixelCount as Integer, "
                         "ByRef difference as Integer, pageOpacity as Double, maskOpacity as "
                         "Double) as Picture"),
          QStringLiteral("ImageComparer.CompareOverlaidGreying(p1 as Picture, p2 as Picture, "
                         "greyed as Integer, source as Picture, diffColor as Color, tolerance "
                         "as Integer, ByRef changedPixelCount as Integer, ByRef difference as "
                         "Integer, pageOpacity as Double, maskOpacity as Double) as Picture"),
          QStringLiteral("ImageComparer.Mask.Set")}},
        // Bound with the rest though no operation of the program calls them yet, so a
        // broken mixer bundle shows at start-up rather than at a first use.
        {QStringLiteral("mixer"),
         {QStringLiteral("ImageChannel.__exit"),
          QStringLiteral("ImageChannel.Constructor(width as Integer,height as Integer)"),
          QStringLiteral("ImageChannel.GetData() as UInt8()"),
          QStringLiteral("ImageChannelMixer.__init"), QStringLiteral("ImageChannelMixer.__exit"),
          QStringLiteral("ImageChannelMixer.ExtractChannels(source as Picture,flags as Integer)"),
          QStringLiteral("ImageChannelMixer.CombineChannels(red as ImageChannel,green as "
                         "ImageChannel,blue as ImageChannel) as Picture"),
          QStringLiteral("ImageChannelMixer.CombineChannels(red as Picture,green as Picture,"
                         "blue as Picture) as Picture"),
          QStringLiteral("ImageChannelMixer.CombineChannels(red as ImageChannel,green as "
                         "ImageChannel,blue as ImageChannel,alpha as ImageChannel) as Picture"),
          QStringLiteral("ImageChannelMixer.CombineChannels(red as Picture,green as Picture,"
                         "blue as Picture,alpha as Picture) as Picture")}},
        {QStringLiteral("imagefx"),
         {QStringLiteral("MPImageFilter.__init"), QStringLiteral("MPImageFilter.__exit"),
          QStringLiteral("MPImageFilter.Cancel()"),
          QStringLiteral("GrayscaleEffect.IgnoreAlpha.Set"),
          QStringLiteral("GrayscaleEffect.Apply(source as Picture,grayscaleTypeValue as "
                         "Integer,mask as Picture) as Picture"),
          QStringLiteral("GrayscaleEffect.ApplySized(source as Picture,grayscaleTypeValue as "
                         "Integer,width as Integer,height as Integer) as Picture"),
          QStringLiteral("BlendEffect.BlendMode.Set"),
          QStringLiteral("BlendEffect.Apply(source as Picture, fillPicture as Picture,opacity "
                         "as Double,fillMask as Picture,location as Point,size as Point) as "
                         "Picture"),
          QStringLiteral("InvertEffect.ApplyInPlace(source as Picture,mask as Picture)")}},
    };
}

namespace {
std::unique_ptr<fw::PluginRegistry>& tableSlot()
{
    static auto table = std::make_unique<fw::PluginRegistry>();
    return table;
}

QString& folderSlot()
{
    static QString folder;
    return folder;
}
} // namespace

fw::PluginRegistry& registry()
{
    return *tableSlot();
}

void setFolder(const QString& folder)
{
    folderSlot() = folder;
}

QString folder()
{
    return folderSlot().isEmpty() ? fw::PluginLoader::defaultFolder() : folderSlot();
}

bool load()
{
    // Each load starts from an empty table, so loading again (tests do) never meets the
    // classes of the previous load as duplicates.
    tableSlot() = std::make_unique<fw::PluginRegistry>();
    fw::PluginLoader loader(registry());
    loader.loadFolder(folder());
    return fw::PluginBindingCheck(loader).verifyBindings(requirements());
}

fw::PluginMember member(const QString& declaration)
{
    return registry().bindMember(declaration);
}

} // namespace PluginTable
