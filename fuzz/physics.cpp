// physics.json, read from its file into a physics world.
#include "fuzz/FuzzSupport.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    compline::fuzz::SetUpOnce();
    const std::filesystem::path content = compline::fuzz::ScratchFolder() / "content";
    compline::fuzz::WriteFile(content / "physics.json", compline::fuzz::Text(data, size));
    // One world lives through all inputs of the process, so InstallPhysics runs on it again for
    // each input, and the settings are read into what it returns.
    static compline::World world;
    std::string error;
    compline::LoadPhysicsSettings(compline::InstallPhysics(world), content, error);
    return 0;
}
