#pragma once
// A picture element: a sprite by name, tinted by its colour; a filled image shows only
// `FillAmount` (0..1) of itself, as reload and health bars do.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
inline constexpr EnumEntry<ImageType> kImageTypeNames[] = {{ImageType::Simple, "Simple"},
                                                           {ImageType::Sliced, "Sliced"},
                                                           {ImageType::Tiled, "Tiled"},
                                                           {ImageType::Filled, "Filled"}};
constexpr std::span<const EnumEntry<ImageType>> EnumMembers(ImageType) { return kImageTypeNames; }

enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
inline constexpr EnumEntry<FillMethod> kFillMethodNames[] = {{FillMethod::Horizontal, "Horizontal"},
                                                             {FillMethod::Vertical, "Vertical"},
                                                             {FillMethod::Radial90, "Radial90"},
                                                             {FillMethod::Radial180, "Radial180"},
                                                             {FillMethod::Radial360, "Radial360"}};
constexpr std::span<const EnumEntry<FillMethod>> EnumMembers(FillMethod) { return kFillMethodNames; }

class Image : public Graphic {
public:
    // Out of line, so that any use of the type links its file and registration.
    ~Image() override;
    SpritePtr Picture;
    ImageType Type = ImageType::Simple;
    FillMethod Fill = FillMethod::Radial360;
    int32_t FillOrigin = 0;
    bool FillClockwise = true;
    bool PreserveAspect = false;

    const SpritePtr& GetSprite() const { return Picture; }
    void SetSprite(SpritePtr s) { Picture = std::move(s); }
    void SetSprite(std::string_view name) { Picture = Sprites().Get(name); }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    // Sizes the element to the picture's pixels (at 100 pixels per unit); nothing without one.
    void SetNativeSize();

    template <class V>
    static void DescribeFields(V& v) {
        Graphic::DescribeFields(v);
        v.Field("Sprite", &Image::Picture);
        v.Field("Type", &Image::Type);
        v.Field("FillMethod", &Image::Fill);
        v.Field("FillAmount", &Image::fillAmount_);
        v.Field("FillOrigin", &Image::FillOrigin);
        v.Field("FillClockwise", &Image::FillClockwise);
        v.Field("PreserveAspect", &Image::PreserveAspect);
    }

private:
    float fillAmount_ = 1.f;
};

}  // namespace engine
