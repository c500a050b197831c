#include "qt/FontConfigurationLoad.h"

#include <fontconfig/fontconfig.h>

// FcInit loads the configuration once per process; Qt's own call returns at
// once after this one.
FontConfigurationLoad::FontConfigurationLoad() : m_loading([] { FcInit(); }) {}

FontConfigurationLoad::~FontConfigurationLoad() { m_loading.join(); }
