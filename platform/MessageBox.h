#pragma once
// The program's standard message box: captioned with the application name, centred on the
// screen, one sentence, no icon, one OK button.

#include <QString>
#include <functional>

namespace vantrel {

class MessageBox {
  public:
    static void show(const QString& text);

    // Tests replace the modal box with a recorder; pass an empty function to restore it.
    using Interceptor = std::function<void(const QString&)>;
    static void setInterceptor(Interceptor interceptor);
};

}  // namespace vantrel
