#include "qt/FontConfigurationLoad.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

// FcInit loads the configuration once per process; Qt's own call returns at
// once after this one. Parsing the configuration's XML frees most of what
// it allocated, in this thread's own malloc arena, where the main thread
// never reuses it: the free pages go back to the system before the thread
// ends.
FontConfigurationLoad::FontConfigurationLoad()
    : m_loading([] {
          FcInit();
          malloc_trim(0);
      })
{
}

FontConfigurationLoad::~FontConfigurationLoad() { m_loading.join(); }
