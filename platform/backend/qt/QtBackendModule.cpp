/*
 * Exposes the backend factory through a plain pointer, giving up ownership.
 */
#include "qt/QtBackendModule.h"

#include "qt/QtBackendFactory.h"

platform::Backend* nubrik_qt_create_backend(int* argc, char** argv)
{
    return createQtBackend(*argc, argv).release();
}
