/*
 * Rebuilds the shared camera with a zoom chosen from the display scales; equal scales give 0.0025
 * whatever scaleDifference holds.
 */
#include "shell/maincamera.h"

#include "platform/scene.h"
#include "shell/globals.h"

float mainCameraZoom() {
  return (xScale == yScale || scaleDifference < 0.15) ? 0.0025f : 0.0018f;
}

void recreateMainCamera() {
  FreeEntity(mainCamera);
  mainCamera = CreateCamera();
  CameraRange(mainCamera, 1, 4000);
  CameraProjMode(mainCamera, PROJ_ORTHO);
  CameraZoom(mainCamera, mainCameraZoom());
}
