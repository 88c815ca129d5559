#include "engine/graphics/Texture.h"

#include "engine/graphics/HardwareSurface.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/std/ErrorCode.h"

namespace Quor::Graphics {

Texture::Texture(int policy, const Std::Ref<Image::SoftwareSurface>& surface) : keepPolicy(policy) {
    levels.push_back(surface);
}

Texture::Texture() : Texture(DROP_LEVELS, Std::Ref<Image::SoftwareSurface>()) {}

Texture::~Texture() = default;

void Texture::destroy() {
    setHardwareSurface(Std::Ref<HardwareSurface>());
    dropLevels();
    ReferencedObjectImpl::destroy();
}

void Texture::setHardwareSurface(const Std::Ref<HardwareSurface>& surface) {
    if (surface == hardwareSurface)
        return;
    HardwareSurface::setOwner(hardwareSurface.get(), nullptr);
    hardwareSurface.reset();
    // The new surface may belong elsewhere: it is taken only once it is ours.
    HardwareSurface::setOwner(surface.get(), this);
    hardwareSurface = surface;
}

uint32_t Texture::getLevelCount() const {
    const uint32_t software = static_cast<uint32_t>(levels.size());
    const uint32_t hardware = hardwareSurface ? hardwareSurface->getLevelCount() : 0;
    return software > hardware ? software : hardware;
}

void Texture::update(int wantedState) {
    if (uploadState == UPLOADED_KEPT || uploadState == wantedState)
        return;
    if (uploadState == UPLOADED_DROPPED)
        throw Std::BAD_VALUE;
    if (!hardwareSurface)
        throw Std::BAD_VALUE;
    if (levels.size() == 1)
        hardwareSurface->setSurface(levels.front().get(), mipmaps);
    else
        hardwareSurface->setLevels(levels);
    if (keepPolicy == DROP_LEVELS) {
        dropLevels();
        uploadState = UPLOADED_DROPPED;
    } else {
        uploadState = UPLOADED_KEPT;
    }
}

void Texture::dropLevels() {
    std::vector<Std::Ref<Image::SoftwareSurface>> dropped;
    dropped.swap(levels);
}

void Texture::setDetail(bool value) {
    if (value == detail)
        return;
    detail = value;
    uploadState = NOT_UPLOADED;
}

void Texture::setParametersPending(Texture* texture, bool pending) {
    if (texture)
        texture->parametersPending = pending;
}

} // namespace Quor::Graphics
