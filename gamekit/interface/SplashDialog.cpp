#include "gamekit/interface/SplashDialog.h"
#include "gamekit/interface/TextMargin.h"

#include "engine/base/Engine.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/TextureLoadParameters.h"
#include "engine/graphics/TextureManager.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/InterfaceSubsystem.h"
#include "engine/interface/StaticText.h"
#include "engine/io/Logger.h"
#include "engine/math/Transform.h"

namespace QuorGK::Interface {

using namespace Quor;

namespace {

// The picture as the texture manager's image loader reads it; none when it can't.
Std::Ref<Image::SoftwareSurface> loadImage(const std::string& file) {
    Engine* engine = Engine::getInstance();
    Graphics::TextureManager* textures = engine ? engine->getTextureManager() : nullptr;
    Graphics::ImageLoader* loader = textures ? textures->getLoader() : nullptr;
    Std::Ref<Image::SoftwareSurface> image;
    if (loader) {
        Graphics::TextureLoadParameters parameters;
        // RGB bytes are wanted, but the loader is not asked to convert.
        parameters.setFormat(static_cast<int32_t>(Image::FORMAT_R8G8B8));
        parameters.clearFormat();
        image = Std::Ref<Image::SoftwareSurface>(loader->load(Filesystem::Path(file), parameters));
    }
    if (!image)
        theLogger.print(2, "Couldn't load splash image ").print(2, file).println(2);
    return image;
}

} // namespace

SplashDialog::SplashDialog(Quor::Interface::Desktop* desktop, const std::string& imageFile,
                           const std::string& caption)
    : Component(desktop), Dialog(desktop), image_(loadImage(imageFile)), caption_(caption) {
    const Vector2i size = image_ ? Vector2i(static_cast<int>(image_->getWidth()) + 2 * margin_,
                                            static_cast<int>(image_->getHeight()) + 2 * margin_)
                                 : Vector2i(20, 20);
    setBounds(TBoundingBox<2, int>(Vector2i(0, 0), size));

    TBoundingBox<2, int> box;
    Graphics::RenderContext* context = getRenderContext();
    Fonts::FontManager* fonts = context ? context->getFontManager().get() : nullptr;
    if (fonts && fonts->getFontCount() > 0) {
        Quor::Interface::InterfaceSubsystem* interfaceSubsystem =
            desktop ? desktop->getInterfaceSubsystem() : nullptr;
        const int font = interfaceSubsystem ? interfaceSubsystem->getDefaultFont()
                                            : Fonts::TextStyle::DEFAULT_FONT;
        fonts->getTextBounds(caption, Fonts::TextStyle(font), box);
    }
    // The caption's box ends 2 margins inside the right edge and 1 above the bottom.
    const int w = box.valid ? box.max[0] - box.min[0] : 0;
    const int h = box.valid ? box.max[1] - box.min[1] : 0;
    box.translate(Vector2i(size[0] - 2 * margin_ - w, size[1] - margin_ - h));
    auto* text = new Quor::Interface::StaticText(desktop, caption);
    text->setBounds(withTextMargin(box));
    addControl(text);
}

SplashDialog::~SplashDialog() = default;

void SplashDialog::renderBackground() {
    Dialog::renderBackground();
    Graphics::RenderContext* context = getRenderContext();
    if (!image_ || !context)
        return;
    // Like a fill, the picture's corner goes half a pixel up and left of where lines go, onto
    // the pixels' edges: so its rows and columns are exactly those inside the margin.
    const Transform nudge(Vector3f(-0.5f, -0.5f, 0.0f));
    context->pushTransform(Graphics::MatrixMode::VIEW, nudge);
    context->drawPixels(*image_, Vector2i(margin_, margin_));
    context->popTransform(Graphics::MatrixMode::VIEW, nudge);
}

} // namespace QuorGK::Interface
