// Contacts: everything that touched in a frame, settled in a fixed order of thirteen steps.
#include "play/play_scene.h"

void PlayScene::ResolveContacts() {}
