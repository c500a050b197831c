// Loads the desktop's font configuration (fontconfig's files and caches) on
// a second thread from the moment it is made, while the program goes on
// starting Qt and connecting to the display; Qt's font database then finds
// it loaded instead of loading it before the first window can be laid out.
// Made just before a desktop program starts Qt; it waits for the load to
// end when it goes, which must be before anything measures text (Qt would
// otherwise load the same configuration a second time meanwhile).
#pragma once

#include <thread>

class FontConfigurationLoad {
public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();

    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;

private:
    std::thread m_loading;
};
