/*
 * Ties a button's click to the command runner.
 */
#include "shell/command_buttons.h"

#include "shell/command_runner.h"

#include <QAbstractButton>

void ConnectCommandButton(QAbstractButton* button, std::function<void()> command) {
    // The button is also the connection's context: destroying it ends the connection, so the
    // captured pointer is not used afterwards.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button, command = std::move(command)] {
                         RunAsCommand([&] {
                             if (button->window()->isVisible())
                                 command();
                         });
                     });
}
