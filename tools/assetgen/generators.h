#pragma once
// The four families of assets; each writes its files under the game's folder `root`.
#include <string>

namespace assetgen {

void writeImages(const std::string& root);  // images/, ach/, blob.bmp
void writeSounds(const std::string& root);  // sfx/*.wav and sfx/warp.ogg
void writeMusic(const std::string& root);   // the five looping tracks in sfx/
void writeModels(const std::string& root);  // models/

}  // namespace assetgen
