#pragma once
// Loading of every asset (playSoundOnChannel, the one way sounds start, is in shell/helpers.h).

// Makes the level files and the font the program carries readable under "incbin::" names.
void registerBuiltInFiles();
// Before the intro: the particle texture, the logo mesh, metalTexture, moreboxImage, zapTexture.
void loadIntroResources();
// blobImage and blobTexture.
void loadBlobResources();
// Every mesh template, then hides them all and the logo.
void loadModels();
// The menu's title, buttons, panel frames and arrows.
void loadMenuImages();
// The 30 effects with their placeholder channels, then the 5 music tracks and their channels.
void loadSounds();
