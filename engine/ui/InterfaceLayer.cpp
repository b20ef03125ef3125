/*
 * Makes sure that the input, interface, camera and renderer types end up in the executable even
 * when no other code refers to them. A linker takes an object file out of a static library only if
 * something needs a symbol from it, so LinkInterfaceLayer refers to each type's description and to
 * the accessors of the two engine systems. It builds no components and touches no world.
 */
#include "engine/ui/InterfaceLayer.h"

#include "engine/core/ComponentType.h"
#include "engine/input/ButtonHandler.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PictureRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InterfaceEvents.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollContent.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WorldRaycaster.h"

namespace engine {

// The call itself does little: it pulls in this file, whose references pull in the others. A
// component type that is to be found by name from content files alone needs an entry in this
// table. The table is a function-local static, so it is filled on the first call and later calls
// leave it as it is.
void LinkInterfaceLayer() {
    // Naming each type's description makes the linker take the type's file, whose
    // registration then runs.
    static const ComponentType* const kTypes[] = {&TypeOf<ButtonHandler>(),
                                                  &TypeOf<Camera>(),
                                                  &TypeOf<Light>(),
                                                  &TypeOf<LineRenderer>(),
                                                  &TypeOf<MeshFilter>(),
                                                  &TypeOf<MeshRenderer>(),
                                                  &TypeOf<ParticleSystem>(),
                                                  &TypeOf<SkinnedMeshRenderer>(),
                                                  &TypeOf<PictureRenderer>(),
                                                  &TypeOf<TextMesh>(),
                                                  &TypeOf<TrailRenderer>(),
                                                  &TypeOf<AspectRatioFitter>(),
                                                  &TypeOf<Button>(),
                                                  &TypeOf<Canvas>(),
                                                  &TypeOf<CanvasGroup>(),
                                                  &TypeOf<Dropdown>(),
                                                  &TypeOf<GridLayout>(),
                                                  &TypeOf<Image>(),
                                                  &TypeOf<InputField>(),
                                                  &TypeOf<Panel>(),
                                                  &TypeOf<RectLayout>(),
                                                  &TypeOf<RectMask>(),
                                                  &TypeOf<ScrollContent>(),
                                                  &TypeOf<Slider>(),
                                                  &TypeOf<Text>(),
                                                  &TypeOf<Toggle>(),
                                                  &TypeOf<ToggleGroup>(),
                                                  &TypeOf<WorldRaycaster>()};
    // Taking the accessor's address is enough to need its file; it is not called, so no World has
    // to exist yet.
    static InputSystem& (*const kSystems[])(World&) = {&InputSystem::Of};
    // The same for the event system, whose file also holds its system registration.
    static InterfaceEvents& (*const kEvents)(World&) = &InterfaceEvents::Of;
    (void)kTypes;
    (void)kSystems;
    (void)kEvents;
}

}  // namespace engine
