/*
 * Carries an image from software levels to a hardware surface. The levels wait in levels_ until
 * update uploads them, and the keep policy then decides whether they are released. uploadState_
 * records the outcome and decides whether a later update has work to do.
 */
#include "engine/graphics/Texture.h"

#include "engine/graphics/HardwareSurface.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/std/ErrorCode.h"

namespace Quor::Graphics {

Texture::Texture(int policy, const Std::Ref<Image::SoftwareSurface>& surface)
    : keepPolicy_(policy) {
    // Pushed even when it is none, so a new texture has one level entry.
    levels_.push_back(surface);
}

Texture::Texture() : Texture(DROP_LEVELS, Std::Ref<Image::SoftwareSurface>()) {}

Texture::~Texture() = default;

void Texture::destroy() {
    setHardwareSurface(Std::Ref<HardwareSurface>());
    dropLevels();
    ReferencedObjectImpl::destroy();
}

void Texture::setHardwareSurface(const Std::Ref<HardwareSurface>& surface) {
    if (surface == hardwareSurface_)
        return;
    // The old surface is let go before the new one is claimed, so if the claim throws, the texture
    // is left with no hardware surface.
    HardwareSurface::setOwner(hardwareSurface_.get(), nullptr);
    hardwareSurface_.reset();
    // The new surface may belong elsewhere: it is taken only once it is ours.
    HardwareSurface::setOwner(surface.get(), this);
    hardwareSurface_ = surface;
}

uint32_t Texture::getLevelCount() const {
    const uint32_t software = static_cast<uint32_t>(levels_.size());
    const uint32_t hardware = hardwareSurface_ ? hardwareSurface_->getLevelCount() : 0;
    // Once the software levels are dropped their count is 0, and the hardware surface alone gives
    // the answer.
    return software > hardware ? software : hardware;
}

void Texture::update(int wantedState) {
    if (uploadState_ == UPLOADED_KEPT || uploadState_ == wantedState)
        return;
    // The image is gone after a dropping upload, so a request for any other state cannot be met.
    if (uploadState_ == UPLOADED_DROPPED)
        throw Std::BAD_VALUE;
    if (!hardwareSurface_)
        throw Std::BAD_VALUE;
    if (levels_.size() == 1)
        hardwareSurface_->setSurface(levels_.front().get(), mipmaps_);
    else
        hardwareSurface_->setLevels(levels_);
    // Reached only when the upload did not throw, so a failed one loses no levels.
    if (keepPolicy_ == DROP_LEVELS) {
        dropLevels();
        uploadState_ = UPLOADED_DROPPED;
    } else {
        uploadState_ = UPLOADED_KEPT;
    }
}

void Texture::dropLevels() {
    // After the swap levels_ is already empty when the references are released at the end of the
    // scope, and its storage goes with them.
    std::vector<Std::Ref<Image::SoftwareSurface>> dropped;
    dropped.swap(levels_);
}

void Texture::setDetail(bool value) {
    if (value == detail_)
        return;
    detail_ = value;
    uploadState_ = NOT_UPLOADED;
}

void Texture::setParametersPending(Texture* texture, bool pending) {
    if (texture)
        texture->parametersPending_ = pending;
}

} // namespace Quor::Graphics
