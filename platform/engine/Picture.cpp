/*
 * Counts the handles that share a PictureData, the last of which deletes it; loading by name goes
 * through the engine's texture cache.
 */
#include "engine/Picture.h"

#include "engine/Engine.h"
#include "engine/TextureCache.h"
#include "engine/render/Texture.h"

namespace platform {

Picture Picture::load(std::string_view name) {
    return engine().textures().picture(name);
}

bool Picture::exists(std::string_view name) {
    return engine().textures().exists(name);
}

Picture::Picture(PictureData* data) : data_(data) {
    if (data_) ++data_->users;
}

// `other` is already a separate handle, so after the swap its destructor releases the old data.
Picture& Picture::operator=(Picture other) noexcept {
    std::swap(data_, other.data_);
    return *this;
}

Picture::~Picture() {
    if (data_ && --data_->users == 0) delete data_;
}

Size Picture::size() const {
    return data_ ? data_->size : Size();
}

const std::string& Picture::name() const {
    static const std::string kNone;
    return data_ ? data_->name : kNone;
}

}
