// A picture framed by a margin, with a one-line caption in the lower right corner; centred
// in its parent like any dialog. A picture that can't be loaded leaves a 20 x 20 dialog with
// its caption.
#pragma once
#include "engine/interface/Dialog.h"
#include "engine/std/Ref.h"

#include <string>

namespace Quor::Image {
class SoftwareSurface;
}

namespace QuorGK::Interface {

class SplashDialog : public Quor::Interface::Dialog {
public:
    static constexpr int MARGIN = 10;

    SplashDialog(Quor::Interface::Desktop* desktop, const std::string& imageFile,
                 const std::string& caption);
    ~SplashDialog() override;

    // The background, then the picture inside the margin.
    void renderBackground() override;

    int getMargin() const { return margin_; }
    // None when the picture couldn't be loaded.
    Quor::Image::SoftwareSurface* getImage() const { return image_.get(); }
    const std::string& getCaption() const { return caption_; }

private:
    int margin_ = MARGIN;
    Quor::Std::Ref<Quor::Image::SoftwareSurface> image_;
    std::string caption_;
};

} // namespace QuorGK::Interface
