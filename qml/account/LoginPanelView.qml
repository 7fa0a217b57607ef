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
        objectName: "loginCard"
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
                key: "username"
                label: qsTr("USERNAME")
                input: root.panel.LoginUsername
                hints: Qt.ImhNoAutoUppercase | Qt.ImhPreferLowercase | Qt.ImhNoPredictiveText
                error: root.panel.txtMessage
                errorHere: root.panel.errorField === "LoginUsername"
                onSubmitted: root.panel.btnLogin.click()
            }
            AccountField {
                width: parent.width
                key: "password"
                label: qsTr("PASSWORD")
                input: root.panel.LoginPassword
                hints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                error: root.panel.txtMessage
                errorHere: root.panel.errorField === "LoginPassword"
                onSubmitted: root.panel.btnLogin.click()
            }

            // Remember-me and the recovery link share a line while they fit
            // in it; large text puts the link under the switch.
            Item {
                id: rememberLine
                readonly property bool oneLine: remember.implicitWidth + forgot.implicitWidth + 24 <= width
                width: parent.width
                height: oneLine ? 72 : remember.height + forgot.height + 8
                ToggleView {
                    id: remember
                    objectName: "rememberMe"
                    model: root.panel.RememberMe
                    text: qsTr("Remember me")
                    x: 0
                    y: rememberLine.oneLine ? (rememberLine.height - height) / 2 : 0
                }
                LinkButton {
                    id: forgot
                    objectName: "forgotLink"
                    model: root.panel.btnForgotPassword
                    x: rememberLine.oneLine ? rememberLine.width - width : 0
                    y: rememberLine.oneLine ? (rememberLine.height - height) / 2 : remember.height + 8
                    font.pixelSize: 24 * TextScale.factor
                }
            }

            // Beside remember-me: the device cannot keep the password.
            ScreenNote {
                objectName: "rememberNote"
                width: parent.width
                visible: text !== ""
                text: root.panel.txtRememberNote.text
                color: "#f3d36b"
            }

            // A message about no input in particular, or the good word
            // after a registration.
            InlineError {
                model: root.panel.txtMessage
                width: parent.width
                visible: root.panel.errorField === "" && root.panel.txtMessage.text !== ""
            }
            TextView {
                objectName: "noticeText"
                model: root.panel.txtNotice
                width: parent.width
                height: Math.max(44, implicitHeight)
                visible: root.panel.txtNotice.text !== ""
                defaultColor: "#7fe0a0"
                font.pixelSize: 24 * TextScale.factor
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
            }

            GoldButton {
                objectName: "loginButton"
                model: root.panel.btnLogin
                width: parent.width
            }

            // One line while it fits, else the link under the question.
            Grid {
                anchors.horizontalCenter: parent.horizontalCenter
                columns: newText.implicitWidth + register.implicitWidth + 6 <= parent.width ? 2 : 1
                horizontalItemAlignment: Grid.AlignHCenter
                verticalItemAlignment: Grid.AlignVCenter
                spacing: 6
                topPadding: 14
                Text {
                    id: newText
                    text: qsTr("New to the tables?")
                    color: "#8fb09c"
                    font.pixelSize: 26 * TextScale.factor
                }
                LinkButton {
                    id: register
                    objectName: "registerLink"
                    model: root.panel.btnRegister
                }
            }
        }
    }
}
