import QtQuick
import Holdem
import Holdem.Ui

// The portrait login container: felt background, the logo, and the login,
// registration and recovery screens, one at a time.
Item {
    id: root

    required property LoginRegisterPanel panel

    visible: panel.shown

    // Registration needs the room of six inputs, large text the room of
    // taller lines: the logo steps aside.
    readonly property bool compactLogo: root.panel.RegisterScreen.shown || TextScale.factor > 1.2

    NodeItem {
        node: root.panel.mainBG
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#0f5132" }
                GradientStop { position: 0.55; color: "#0a3d26" }
                GradientStop { position: 1.0; color: "#052015" }
            }
        }
        // The rim of a table, far in the background: a circle one and a half
        // times the width of the screen. It is sized in the window's pixels
        // and scaled back to the canvas, so the software renderer's image of
        // the round rectangle is only as large as it is drawn (at canvas size
        // it would be 1080 pixels square, 4.6 MB).
        Rectangle {
            readonly property real toWindow: Math.max(0.05, Math.min(Window.width / root.width, Window.height / root.height))
            width: parent.width * 1.5 * toWindow
            height: width
            radius: width / 2
            x: (parent.width - parent.width * 1.5) / 2
            y: parent.height * 0.62
            transformOrigin: Item.TopLeft
            scale: 1 / toWindow
            color: "transparent"
            border.color: "#1a6b45"
            border.width: 6 * toWindow
            opacity: 0.5
        }
    }

    NodeItem {
        id: logo
        node: root.panel.Logo
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: root.compactLogo ? 26 : 96
        width: logoColumn.implicitWidth
        height: logoColumn.implicitHeight
        transformOrigin: Item.Top
        scale: root.compactLogo ? 0.5 : 1

        Column {
            id: logoColumn
            spacing: 14

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 14
                Repeater {
                    model: [ { s: "\u2660", c: "#1b1b1b" }, { s: "\u2665", c: "#e53935" },
                             { s: "\u2663", c: "#1b1b1b" }, { s: "\u2666", c: "#e53935" } ]
                    delegate: Rectangle {
                        id: card
                        required property var modelData
                        required property int index
                        width: 96; height: 132; radius: 12
                        color: "#fbfbf8"
                        border.color: "#d4af37"; border.width: 3
                        rotation: (index - 1.5) * 8
                        Text {
                            anchors.centerIn: parent
                            text: card.modelData.s
                            color: card.modelData.c
                            font.pixelSize: 68
                        }
                    }
                }
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("HOLD'EM")
                color: "#f3d36b"
                font.pixelSize: 96
                font.bold: true
                font.letterSpacing: 6
                style: Text.Raised
                styleColor: "#3b2a00"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Texas Hold'em Poker")
                color: "#d8e8dd"
                font.pixelSize: 34 * TextScale.factor
            }
        }
    }

    // The screens sit under the logo.
    Item {
        id: screens
        anchors.left: parent.left
        anchors.right: parent.right
        y: logo.y + logo.height * logo.scale + 24
        height: parent.height - y

        LoginPanelView {
            panel: root.panel.LoginScreen
            anchors.horizontalCenter: parent.horizontalCenter
            width: implicitWidth
            height: implicitHeight
        }
        // Built the first time they are shown: start-up draws the login
        // screen alone.
        LazyView {
            anchors.horizontalCenter: parent.horizontalCenter
            view: Qt.resolvedUrl("RegisterPanelView.qml")
            viewProperties: ({ panel: root.panel.RegisterScreen })
            wanted: root.panel.RegisterScreen.shown
        }
        LazyView {
            anchors.horizontalCenter: parent.horizontalCenter
            view: Qt.resolvedUrl("ForgetPasswordView.qml")
            viewProperties: ({ panel: root.panel.Forgotpassword })
            wanted: root.panel.Forgotpassword.shown
        }
    }

    TextView {
        model: root.panel.txtAppVersion
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        defaultColor: "#8aa596"
        font.pixelSize: 22 * TextScale.factor
    }
}
