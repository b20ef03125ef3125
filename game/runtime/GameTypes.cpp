// The game library's registration unit; component types of the game register themselves in
// their own files.
namespace game {
void LinkGameTypes() {}
}  // namespace game
