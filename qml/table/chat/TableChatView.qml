pragma ComponentBehavior: Bound
import QtQuick
import Holdem
import Holdem.Ui

// The table chat: a column beside the table (the table view makes room for
// it), the lines with each sender's name in its own colour, and the entry
// with its send button. Lines are plain text: markup shows as written and a
// long word wraps anywhere, so no line changes the column's width.
Rectangle {
    id: root
    required property GamePanel panel
    readonly property TableChat chat: panel.chat
    visible: panel.shown && panel.chatPanel.shown
    color: "#e6101a16"
    border.color: "#c9a45c"
    border.width: 1
    radius: 12

    // A colour for every sender, stable for the name.
    function nameColour(name, own) {
        if (own)
            return "#f2b53a"
        const colours = ["#7fd1ff", "#9be58f", "#ff9ab0", "#c7a6ff", "#ffd27f", "#7fe3d2", "#ffb38a"]
        let h = 0
        for (let i = 0; i < name.length; ++i)
            h = (h * 31 + name.charCodeAt(i)) % 9973
        return colours[h % colours.length]
    }

    Text {
        id: title
        x: 14
        y: 10
        text: qsTr("Table chat")
        color: "#f4e3b5"
        font.pixelSize: 20 * TextScale.factor
        font.bold: true
    }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: title.verticalCenter
        text: "\u2715"
        color: "#f4e3b5"
        font.pixelSize: 22 * TextScale.factor
        MouseArea {
            anchors.fill: parent
            anchors.margins: -12
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Close the chat")
            onClicked: root.chat.OnChatButtonTap()
        }
    }

    ListView {
        id: lines
        objectName: "chatLines"
        anchors.top: title.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: entry.top
        anchors.margins: 10
        clip: true
        spacing: 6
        model: root.chat.lines
        // At the bottom while the model says so (0 is the bottom); scrolling
        // up by hand leaves it there until the next line.
        readonly property real modelPosition: root.chat.chatHistoryScrollView.verticalNormalizedPosition
        onModelPositionChanged: if (modelPosition === 0) toEnd.restart()
        onCountChanged: if (modelPosition === 0) toEnd.restart()
        // Once the new line is laid out.
        Timer { id: toEnd; interval: 0; onTriggered: lines.positionViewAtEnd() }
        onMovementEnded: root.chat.chatHistoryScrollView.userScroll(0, atYEnd ? 0 : 1)
        // The sender's name in its colour over the message; both plain text,
        // each laid out on its own (a right-to-left name or message keeps to
        // its own line).
        delegate: Column {
            id: line
            required property ChatLine node
            width: ListView.view.width
            Text {
                width: parent.width
                visible: text.length > 0
                textFormat: Text.PlainText
                elide: Text.ElideRight
                text: line.node.senderName
                color: root.nameColour(line.node.senderName, line.node.own)
                font.pixelSize: 15 * TextScale.factor
                font.bold: true
            }
            Text {
                width: parent.width
                textFormat: Text.PlainText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                maximumLineCount: 12
                elide: Text.ElideRight
                text: line.node.message
                color: "#eef2ef"
                font.pixelSize: 17 * TextScale.factor
                Accessible.role: Accessible.StaticText
                Accessible.name: line.node.text
            }
        }
    }

    Row {
        id: entry
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 8
        Rectangle {
            width: entry.width - send.width - entry.spacing
            height: 48
            radius: 10
            color: "#2a3e50"
            border.color: input.activeFocus ? "#f2b53a" : "#3d566b"
            Text {
                anchors.fill: input
                visible: input.text.length === 0 && !input.activeFocus
                text: root.panel.inputfieldChat.placeholder
                color: "#9fb0bf"
                font: input.font
                verticalAlignment: Text.AlignVCenter
            }
            TextInput {
                id: input
                objectName: "chatInput"
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                clip: true
                verticalAlignment: TextInput.AlignVCenter
                color: "#f4f6f8"
                font.pixelSize: 18 * TextScale.factor
                maximumLength: root.panel.inputfieldChat.characterLimit > 0 ? root.panel.inputfieldChat.characterLimit : 200
                text: root.panel.inputfieldChat.text
                Accessible.role: Accessible.EditableText
                Accessible.name: qsTr("Chat message")
                onTextEdited: {
                    root.panel.inputfieldChat.userEdit(text)
                    text = Qt.binding(() => root.panel.inputfieldChat.text)
                }
                onAccepted: root.chat.OnChatButtonEnding()
            }
        }
        Rectangle {
            id: send
            objectName: "chatSend"
            width: 72
            height: 48
            radius: 10
            color: sendArea.pressed ? "#d29a26" : "#f2b53a"
            Text {
                anchors.centerIn: parent
                text: qsTr("Send")
                color: "#1d1606"
                font.pixelSize: 18 * TextScale.factor
                font.bold: true
            }
            MouseArea {
                id: sendArea
                anchors.fill: parent
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Send")
                onClicked: root.chat.OnChatButtonEnding()
            }
        }
    }
}
