import QtQuick
import Holdem
import Holdem.Ui

// The login screen: user name, password, remember-me, and the ways to the
// registration and recovery screens.
NodeItem {
    id: root

    required property LoginPanel panel
    node: panel

    implicitWidth: card.width
    implicitHeight: card.height

    ScreenCard {
        id: card
        height: content.implicitHeight + 80

        Column {
            id: content
            x: 40
            y: 40
            width: parent.width - 80
            spacing: 8

            ScreenTitle { text: qsTr("Welcome back") }
            ScreenNote {
                width: parent.width
                text: qsTr("Log in to take your seat at the table.")
            }

            AccountField {
                width: parent.width
                label: qsTr("USERNAME")
                input: root.panel.LoginUsername
                hints: Qt.ImhNoAutoUppercase | Qt.ImhPreferLowercase | Qt.ImhNoPredictiveText
            }
            AccountField {
                width: parent.width
                label: qsTr("PASSWORD")
                input: root.panel.LoginPassword
                hints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            }

            Item {
                width: parent.width
                height: 72
                ToggleView {
                    model: root.panel.RememberMe
                    text: qsTr("Remember me")
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                }
                LinkButton {
                    model: root.panel.btnForgotPassword
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: 24
                }
            }

            InlineError {
                model: root.panel.txtMessage
                width: parent.width
            }

            GoldButton {
                model: root.panel.btnLogin
                width: parent.width
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                topPadding: 14
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("New to the tables?")
                    color: "#8fb09c"
                    font.pixelSize: 26
                }
                LinkButton {
                    model: root.panel.btnRegister
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
