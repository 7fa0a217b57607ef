import QtQuick
import Holdem
import Holdem.Ui

// The news screen: one card per item (today's date, the title, the short
// text and "Read"), and the detail panel over the list.
SubScreenCard {
    id: root
    required property NewsPanel panel
    node: panel

    ListView {
        id: list
        anchors.fill: parent
        clip: true
        spacing: 10
        model: root.panel.rows
        delegate: NodeItem {
            id: item
            required property NewsListRow row
            node: row
            width: ListView.view.width
            height: Math.round(104 * TextScale.factor)
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: "#18302a"
            }
            Column {
                anchors.left: parent.left
                anchors.right: read.left
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 18
                anchors.rightMargin: 12
                spacing: 4
                TextView {
                    width: parent.width
                    model: item.row.Date
                    defaultColor: "#a9bcb1"
                    font.pixelSize: 16 * TextScale.factor
                }
                TextView {
                    width: parent.width
                    model: item.row.Title
                    defaultColor: "#f3d36b"
                    font.pixelSize: 24 * TextScale.factor
                    font.bold: true
                }
                TextView {
                    width: parent.width
                    model: item.row.Description
                    font.pixelSize: 18 * TextScale.factor
                }
            }
            ButtonView {
                id: read
                model: item.row.OpenButton
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                width: 120
                height: Math.round(48 * TextScale.factor)
            }
        }
    }

    // The detail panel: the whole text, scrolled when long.
    NodeItem {
        id: details
        node: root.panel.NewsDetailsPanel
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: "#0f1f17"
            border.color: "#d4af37"
            border.width: 2
        }
        TextView {
            id: detailTitle
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: close.left
            anchors.margins: 20
            model: root.panel.NewsDetailsPanel.Title
            defaultColor: "#f3d36b"
            font.pixelSize: 28 * TextScale.factor
            font.bold: true
        }
        ButtonView {
            id: close
            model: root.panel.NewsDetailsPanel.btnClose
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 16
            width: 120
            height: Math.round(48 * TextScale.factor)
        }
        Flickable {
            anchors.top: detailTitle.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 20
            clip: true
            contentHeight: body.implicitHeight
            TextView {
                id: body
                width: parent.width
                model: root.panel.NewsDetailsPanel.MainDescription
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                verticalAlignment: Text.AlignTop
                font.pixelSize: 20 * TextScale.factor
            }
        }
    }
}
