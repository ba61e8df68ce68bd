#pragma once
// The scenes the game loads by name (GameManager::LoadScene).
namespace tw::SceneNames {
inline constexpr const char* Main = "Main";
// The developers' pattern preview and player test; never in the player's path.
inline constexpr const char* PatternTest = "PatternTest";
// The developers' stage test, which opens the pattern test.
inline constexpr const char* StageTest = "StageTest";
// The developers' timed versus test of the play screen.
inline constexpr const char* VersusTest = "VersusTest";
// The developers' sound pool test: every effect played through the pool.
inline constexpr const char* SoundPoolTest = "SoundPoolTest";
}  // namespace tw::SceneNames
