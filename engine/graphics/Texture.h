// An image the render context draws with. The texture holds the image as software surface
// levels until its first use; the render context then gives it a hardware surface, binds it
// and has the texture upload itself (update). A managed texture drops its software image
// after the upload; one that keeps it (the glyphs) can be uploaded again.
#pragma once
#include "engine/std/Ref.h"
#include "engine/std/ReferencedObject.h"

#include <cstdint>
#include <vector>

namespace Quor::Image {
class SoftwareSurface;
}

namespace Quor::Graphics {

class HardwareSurface;

class Texture : public Std::ReferencedObjectImpl {
public:
    // Keep policies: drop the software levels after the first upload, or keep them.
    static constexpr int DROP_LEVELS = 4;
    static constexpr int KEEP_LEVELS = 5;
    // Upload states.
    static constexpr int NOT_UPLOADED = 1;
    static constexpr int UPLOADED_DROPPED = 2;
    static constexpr int UPLOADED_KEPT = 3;

    // The surface becomes level 0, also when it is none.
    Texture(int keepPolicy, const Std::Ref<Image::SoftwareSurface>& surface);
    // Level 0 is none: a texture that never uploads anything.
    Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Detaches and releases the hardware surface and the software levels.
    void destroy() override;

    const Std::Ref<HardwareSurface>& getHardwareSurface() const { return hardwareSurface_; }
    // The surface changes owner; setting the one held changes nothing. Throws Std::BAD_VALUE
    // when the new surface belongs to another texture.
    void setHardwareSurface(const Std::Ref<HardwareSurface>& surface);

    // The larger of the software levels and the levels uploaded.
    uint32_t getLevelCount() const;
    const std::vector<Std::Ref<Image::SoftwareSurface>>& getLevels() const { return levels_; }
    int getUploadState() const { return uploadState_; }
    int getKeepPolicy() const { return keepPolicy_; }

    // Uploads the levels through the hardware surface when the state asks for it. Errors of
    // the upload (Std::BAD_VALUE) pass on; the state then stays as it was.
    void update(int wantedState);
    void dropLevels();

    // A new value makes the texture upload again.
    void setDetail(bool value);
    bool isDetail() const { return detail_; }
    void setMipmaps(bool value) { mipmaps_ = value; }
    bool getMipmaps() const { return mipmaps_; }
    bool isAnisotropic() const { return anisotropic_; }
    bool getParametersPending() const { return parametersPending_; }
    static void setParametersPending(Texture* texture, bool pending);

    // A texture whose upload failed is drawn untextured from then on.
    bool isUnusable() const { return unusable_; }
    void setUnusable() { unusable_ = true; }

protected:
    ~Texture() override;

private:
    std::vector<Std::Ref<Image::SoftwareSurface>> levels_;
    Std::Ref<HardwareSurface> hardwareSurface_;
    int uploadState_ = NOT_UPLOADED;
    int keepPolicy_;
    bool detail_ = false;
    bool mipmaps_ = true;
    bool anisotropic_ = true;
    bool parametersPending_ = true;
    bool unusable_ = false;
};

} // namespace Quor::Graphics
