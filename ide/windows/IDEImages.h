// The pictures of the IDE's commands and file kinds, read from the program's share folder into
// the main window's image list.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class QIcon;

namespace qm {

class TImageList;

// One picture per command of the main command table, in the table's order.
inline constexpr int kCommandImageCount = 72;

// Appends the command pictures from imageFolder/commands ("NN-name.png", NN the command's place
// from 00), so that the command of place n gets the picture at images' former count + n.
// Returns what it could not read; a blank picture keeps each missing one's place.
std::vector<std::string> LoadCommandImages(TImageList& images, const std::filesystem::path& imageFolder);

// Appends the file-kind pictures from imageFolder/filekinds, then their write-protected copies and
// the output page's picture, and notes their indexes in FileKindImages() and PageImages(). Returns
// what it could not read, blank in its place.
std::vector<std::string> LoadFileKindImages(TImageList& images, const std::filesystem::path& imageFolder);

// The program's own icon from imageFolder/program, in every size found there; an empty icon when
// none can be read, so that windows keep the toolkit's.
QIcon LoadProgramIcon(const std::filesystem::path& imageFolder);

// Gives every window the program's icon from the program's image folder, once; later calls do
// nothing. Decoding its seven sizes costs a few milliseconds, so a start gives it after the main
// window's first paint, and a message shown before that window gives it first.
void GiveWindowsTheProgramIcon();

}  // namespace qm
