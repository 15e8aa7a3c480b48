#pragma once
#include <filesystem>

// Moves a file within one file system without ever replacing another: when something
// already has the new name the move fails and both stay as they were. The check and the
// move are one step, so no file that appears meanwhile is lost.
bool MoverSemSubstituir(const std::filesystem::path& ADe, const std::filesystem::path& APara);
