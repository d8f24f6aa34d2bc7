// The Qt test program: one QApplication for every test, on the platform named by
// QT_QPA_PLATFORM, offscreen unless another is set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// In the sanitizer builds: Qt WebEngine's browser side (Chromium) frees some of its own
// objects through a pointer of another class size; that is the library's, not ours.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test program has a runtime folder of its own, so that the main window's one-copy
    // lock of one program (or of a will writer's running desktop) never stops another's launch.
    QTemporaryDir runtime;
    if (runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    // The web views of the browser-hosted shell share the GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
